// quillmar close NAME-OR-ID: through close_workspace, as the window's Close Workspace does. Asks
// the windows to close and never kills; what stays open (asking to save, refusing) is listed.
#include <iostream>
#include <string>

#include "cli/library.h"
#include "cli/subcommands.h"
#include "cli/texts.h"

namespace quillmar::cli {

int run_close(const CommandLine& line, const CommandLineServices& services) {
  const HeadlessSession session(services.platform);
  const auto workspace = choose_workspace(session, line.operands.front());
  if (!workspace.ok()) return failed(workspace.error());
  const auto reply =
      session.call("close_workspace", {{"workspaceId", text_member(*workspace, "id")}});
  if (!reply.ok()) return failed(reply.error());
  const auto closed = reply->value();
  for (const auto& resource : closed.at("closed")) {
    std::cout << texts::closed(resource.get<std::string>()) << '\n';
  }
  const auto& still_open = closed.at("stillOpen");
  for (const auto& window : still_open) {
    std::cout << texts::still_open(window.at("resource").get<std::string>(),
                                   window.at("title").get<std::string>())
              << '\n';
  }
  if (const auto& note = closed.at("note"); note.is_string()) {
    std::cout << texts::single_line(note.get<std::string>()) << '\n';
  }
  return still_open.empty() ? kSucceeded : kPartlyFailed;
}

}  // namespace quillmar::cli
