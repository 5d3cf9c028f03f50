/*
 * Joins the library's opening to a dispatcher whose callback becomes a blocking wait, so a caller
 * gets a command's reply as a plain return value.
 */
#include "session/headless_session.h"

#include <future>

#include "session/command_bindings.h"

namespace quillmar::session {

HeadlessSession::HeadlessSession(const PlatformServices& platform, LibraryReport report)
    : report_(report),
      opened_(open_library(databases_, report)),
      dispatcher_(runtime_, bind_commands({runtime_, databases_, platform})) {}

commands::Reply HeadlessSession::call(std::string_view command, const Json& arguments) const {
  std::promise<commands::Reply> replied;
  auto reply = replied.get_future();
  // Exactly one reply is needed: a second would make set_value throw, and none would leave get()
  // waiting.
  dispatcher_.dispatch(command, arguments, [&replied](commands::Reply result) {
    replied.set_value(std::move(result));
  });
  auto result = reply.get();
  // The message's text is what marks a command that needed the library.
  if (report_ == LibraryReport::kWhenNeeded && !result.ok() &&
      result.error() == workspace_access::kNotLoadedMessage) {
    report_unopened_library(opened_);
  }
  return result;
}

}  // namespace quillmar::session
