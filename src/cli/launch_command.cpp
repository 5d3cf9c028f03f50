// quillmar launch NAME-OR-ID: through launch_workspace, as the window launches.
#include <iostream>

#include "cli/library.h"
#include "cli/subcommands.h"
#include "cli/texts.h"

namespace quillmar::cli {

int run_launch(const CommandLine& line) {
  const CommandSession session;
  const auto workspace = choose_workspace(session, line.operands.front());
  if (!workspace.ok()) {
    std::cerr << workspace.error() << '\n';
    return kFailed;
  }
  const auto results =
      session.call("launch_workspace", {{"workspaceId", text_member(*workspace, "id")}});
  if (!results.ok()) {
    std::cerr << results.error() << '\n';
    return kFailed;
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
