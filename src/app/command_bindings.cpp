#include "app/command_bindings.h"

#include "workspace_access/workspace_store.h"

namespace quillmar::app {
namespace {

using commands::Arguments;
using commands::Handler;
using commands::Reply;

// Turns a Status into the null reply of commands that return nothing.
Reply null_or_error(const Status& status) {
  if (!status.ok()) return status.take_error();
  return Json();
}

}  // namespace

commands::HandlerMap bind_commands(Services services) {
  auto& databases = services.databases;
  commands::HandlerMap handlers;
  handlers["list_workspaces"] = Handler{
      [&databases](const Arguments&) -> Reply { return workspace_access::list_workspaces(databases); }};
  handlers["save_workspace"] = Handler{[&databases](const Arguments& arguments) -> Reply {
    return null_or_error(workspace_access::save_workspace(databases, arguments.value("workspace"),
                                                          workspace_access::stage_unchanged));
  }};
  handlers["remove_workspace"] = Handler{[&databases](const Arguments& arguments) -> Reply {
    return null_or_error(workspace_access::remove_workspace(databases, arguments.string("workspaceId")));
  }};
  return handlers;
}

}  // namespace quillmar::app
