/*
 * Turns the arguments of the folder commands into FolderRequests, runs the work on the thread it
 * needs and converts the outcome to JSON. Selecting posts a job to the main thread and waits on a
 * one-result channel from a blocking worker; inspecting runs wholly on a blocking worker. Both
 * unwrap nested results from the outside in, so an interrupted wait, a missing answer and a
 * failure of the work itself each keep their own message.
 */
#include "folder_selection/folder_commands.h"

#include "folder_selection/choose_folders.h"
#include "folder_selection/folder_request.h"
#include "folder_selection/inspect_folders.h"
#include "runtime/one_result.h"

namespace quillmar::folder_selection {
namespace {

Result<std::vector<FolderRequest>> requests_of(const commands::Arguments& arguments,
                                               std::string_view command, std::string_view key) {
  return read_folder_requests(arguments.value(key), command, key);
}

// Parses the requests in full and discards them, keeping only the error. The limit on their number
// is not part of the shape.
Status shape_of(const commands::Arguments& arguments, std::string_view command,
                std::string_view key) {
  auto requests = requests_of(arguments, command, key);
  if (!requests.ok()) return requests.take_error();
  return {};
}

}  // namespace

Status check_select_folders_arguments(const commands::Arguments& arguments) {
  return shape_of(arguments, "select_folders", "existing");
}

Status check_inspect_folders_arguments(const commands::Arguments& arguments) {
  return shape_of(arguments, "inspect_folders", "folders");
}

Result<OrderedJson> select_folders(const commands::Arguments& arguments, runtime::Runtime& runtime,
                            runtime::MainThread* main_thread, FolderPanel* panel,
                            BookmarkService& bookmarks) {
  auto existing = requests_of(arguments, "select_folders", "existing");
  if (!existing.ok()) return existing.take_error();
  if (existing->size() > kMaxFolders) return Error{"Use at most 30 folders"};

  auto channel = runtime::make_one_result_channel<Result<Selection>>();
  // The null tests come first so that post() is reached only with a window. The job refers to
  // `panel` and `bookmarks` without owning them, so both must outlive it.
  const bool posted = main_thread != nullptr && panel != nullptr &&
                      main_thread->post([sender = channel.sender, panel, &bookmarks,
                                         requests = std::move(existing).value()] {
                        sender->send(choose(*panel, bookmarks, requests));
                      });
  // If the main thread destroys the job unrun, the last sender goes with it and the receiver wakes
  // without a value. A sender kept here would leave the wait below without an end.
  channel.sender.reset();  // only the posted job may send now
  if (!posted) return Error{"Cannot open the folder picker"};

  auto waited = runtime.blocking([&channel] { return channel.receiver.get(); });
  if (!waited.ok()) return Error{"Folder selection interrupted"};
  if (!waited->has_value()) return Error{"Folder picker was closed"};
  // The outer Result is the worker's, the optional says whether a job answered, and the inner
  // Result is what choose() returned.
  const Result<Selection>& chosen = **waited;
  if (!chosen.ok()) return chosen.take_error();
  return to_json(*chosen);
}

Result<OrderedJson> inspect_folders(const commands::Arguments& arguments, runtime::Runtime& runtime,
                             BookmarkService& bookmarks) {
  auto requests = requests_of(arguments, "inspect_folders", "folders");
  if (!requests.ok()) return requests.take_error();
  auto statuses = runtime.blocking([&bookmarks, requests = std::move(requests).value()] {
    return inspect(bookmarks, requests);
  });
  // This error means the worker did not finish; the next one is inspect()'s own, such as too many
  // folders. A single unusable folder is not an error here but a status in the array.
  if (!statuses.ok()) return Error{"Folder check interrupted"};
  if (!statuses->ok()) return statuses->take_error();
  OrderedJson out = OrderedJson::array();
  for (const auto& status : statuses->value()) out.push_back(to_json(status));
  return out;
}

}  // namespace quillmar::folder_selection
