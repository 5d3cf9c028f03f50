/*
 * Runs the icon lookups on blocking workers and turns their results into JSON answers. Each
 * command reads its arguments first, passes the lookup to runtime.blocking() and lets answer()
 * flatten the two layers of result.
 */
#include "resource_artwork/artwork_commands.h"

#include "resource_artwork/folder_icon.h"
#include "resource_artwork/website_icon.h"

namespace quillmar::resource_artwork {
namespace {

// The job's answer, or `interrupted` when the job itself failed.
Result<OrderedJson> answer(Result<Result<std::string>> job, const char* interrupted) {
  // The outer error is replaced by the fixed text, while an error from the lookup itself is passed
  // on as it is.
  if (!job.ok()) return Error{interrupted};
  if (!job->ok()) return job->take_error();
  return OrderedJson(std::move(*job).value());
}

}  // namespace

Result<OrderedJson> folder_icon(const commands::Arguments& arguments, runtime::Runtime& runtime,
                                folder_selection::BookmarkService& bookmarks,
                                discovery::IconCache& icons) {
  // A missing securityScoped counts as false.
  const workspace_access::Folder folder{
      arguments.string("path"), arguments.optional_string("bookmark"),
      arguments.optional_boolean("securityScoped").value_or(false)};
  // The lambda captures this frame's locals by reference, so blocking() must not return while the
  // lookup can still run.
  return answer(runtime.blocking([&] { return folder_with_access(folder, bookmarks, icons); }),
                "Folder icon lookup interrupted");
}

Result<OrderedJson> website_icon(const commands::Arguments& arguments, runtime::Runtime& runtime) {
  const std::string page = arguments.string("url");
  const auto favicon = arguments.optional_string("favicon");
  // Captures page and favicon by reference, under the same condition as in folder_icon().
  return answer(runtime.blocking([&] { return website_with_favicon(page, favicon); }),
                "Website icon lookup interrupted");
}

}  // namespace quillmar::resource_artwork
