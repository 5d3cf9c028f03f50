// quillmar layout capture|drop NAME-OR-ID: a workspace's window layout, captured through
// capture_window_layout as the window's button does, or dropped through the normal save.
#include <iostream>
#include <string>

#include "cli/library.h"
#include "cli/subcommands.h"
#include "cli/texts.h"

namespace quillmar::cli {
namespace {

// The window count comes from the record the command answers with, because `workspace` was read
// before the capture and may hold an older layout or none.
int capture(const HeadlessSession& session, const Json& workspace) {
  const auto reply =
      session.call("capture_window_layout", {{"workspaceId", text_member(workspace, "id")}});
  if (!reply.ok()) return failed(reply.error());
  const auto stored = reply->value();
  // `windows` refers into `stored`, which therefore has to be a named value that lives until the
  // line is printed.
  const auto& windows = stored.at("windowLayout").at("windows");
  std::cout << texts::layout_captured(label_of(workspace), windows.size()) << '\n';
  return kSucceeded;
}

// Takes its own copy to erase from. The rest of the record goes back to save_workspace as it was
// read; without a layout nothing is saved and the status is still 0.
int drop(const HeadlessSession& session, Json workspace) {
  if (!workspace.contains("windowLayout")) {
    std::cout << texts::no_layout(label_of(workspace)) << '\n';
    return kSucceeded;
  }
  workspace.erase("windowLayout");
  const auto saved = session.call("save_workspace", {{"workspace", workspace}});
  if (!saved.ok()) return failed(saved.error());
  std::cout << texts::layout_dropped(label_of(workspace)) << '\n';
  return kSucceeded;
}

}  // namespace

int run_layout(const CommandLine& line, const CommandLineServices& services) {
  const auto& action = line.operands.front();
  // Checked before the session opens, so a mistyped action ends with status 64 without touching
  // the database.
  if (action != "capture" && action != "drop") {
    std::cerr << texts::unknown_action("layout", action) << '\n'
              << texts::help_hint("layout") << '\n';
    return kUsageError;
  }
  const HeadlessSession session(services.platform);
  const auto workspace = choose_workspace(session, line.operands.back());
  if (!workspace.ok()) return failed(workspace.error());
  return action == "capture" ? capture(session, *workspace) : drop(session, *workspace);
}

}  // namespace quillmar::cli
