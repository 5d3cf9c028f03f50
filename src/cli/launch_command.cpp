// quillmar launch NAME-OR-ID: through launch_workspace, as the window launches.
#include <iostream>
#include <string>
#include <vector>

#include "cli/launch_notice.h"
#include "cli/library.h"
#include "cli/subcommands.h"
#include "cli/texts.h"

namespace quillmar::cli {
namespace {

commands::Reply launch(const HeadlessSession& session, const std::string& id) {
  return session.call("launch_workspace", {{"workspaceId", id}});
}

// Nothing opened: said on standard error and, for a launch from the desktop, in a notification.
int launch_failed(DesktopNotifier& notifier, std::string_view subject, const std::string& message) {
  notify_launch_failed(notifier, subject, message);
  return failed(message);
}

// The workspace's name for a notification; a launch by id did not need to read it.
std::string name_of(const HeadlessSession& session, const std::string& query) {
  const auto workspace = choose_workspace(session, query);
  return workspace.ok() ? text_member(*workspace, "name") : query;
}

}  // namespace

int run_launch(const CommandLine& line, const CommandLineServices& services) {
  const auto& query = line.operands.front();
  const HeadlessSession session(services.platform);
  // An id is the first thing a query can be, and a launch by id needs no list: a shortcut that
  // names an id starts as fast as `invoke launch_workspace`. A launch that opens nothing falls
  // back to the lookup, which tells a name from an id whose launch failed.
  auto results = launch(session, query);
  if (!results.ok()) {
    const auto workspace = choose_workspace(session, query);
    if (!workspace.ok()) return launch_failed(services.notifier, query, workspace.error());
    const auto id = text_member(*workspace, "id");
    if (id == query) return launch_failed(services.notifier, label_of(*workspace), results.error());
    results = launch(session, id);
    if (!results.ok())
      return launch_failed(services.notifier, label_of(*workspace), results.error());
  }
  std::vector<std::string> not_opened;
  for (const auto& result : *results) {
    const auto resource = result.value("resource", std::string());
    const auto& error = result.at("error");
    if (error.is_string()) {
      not_opened.push_back(texts::not_opened(resource, error.get<std::string>()));
      std::cout << not_opened.back() << '\n';
    } else {
      std::cout << texts::opened(resource) << '\n';
    }
    // What was done with its window, or why windows were not arranged.
    if (const auto note = result.find("note"); note != result.end() && note->is_string()) {
      std::cout << texts::launch_note(note->get<std::string>()) << '\n';
    }
  }
  if (not_opened.empty()) return kSucceeded;
  notify_not_opened(services.notifier, name_of(session, query), not_opened);
  return kPartlyFailed;
}

}  // namespace quillmar::cli
