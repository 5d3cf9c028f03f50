// quillmar launch NAME-OR-ID: through launch_workspace, as the window launches.
#include <iostream>

#include "cli/library.h"
#include "cli/subcommands.h"
#include "cli/texts.h"

namespace quillmar::cli {
namespace {

commands::Reply launch(const HeadlessSession& session, const std::string& id) {
  return session.call("launch_workspace", {{"workspaceId", id}});
}

}  // namespace

int run_launch(const CommandLine& line, const session::PlatformServices& platform) {
  const auto& query = line.operands.front();
  const HeadlessSession session(platform);
  // An id is the first thing a query can be, and a launch by id needs no list: a shortcut that
  // names an id starts as fast as `invoke launch_workspace`. A launch that opens nothing falls
  // back to the lookup, which tells a name from an id whose launch failed.
  auto results = launch(session, query);
  if (!results.ok()) {
    const auto workspace = choose_workspace(session, query);
    if (!workspace.ok()) return failed(workspace.error());
    const auto id = text_member(*workspace, "id");
    if (id == query) return failed(results.error());
    results = launch(session, id);
    if (!results.ok()) return failed(results.error());
  }
  int status = kSucceeded;
  for (const auto& result : *results) {
    const auto resource = result.value("resource", std::string());
    const auto& error = result.at("error");
    if (error.is_string()) {
      std::cout << texts::not_opened(resource, error.get<std::string>()) << '\n';
      status = kPartlyFailed;
    } else {
      std::cout << texts::opened(resource) << '\n';
    }
  }
  return status;
}

}  // namespace quillmar::cli
