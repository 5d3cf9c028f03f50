/*
 * Hands the store a resource stage to run as part of saving, and updates the pinned entry only
 * once the save has succeeded. The stage joins the resource checks and the bookmark renewal, which
 * the store receives as plain functions.
 */
#include "session/save_workspace.h"

#include "folder_selection/refresh_folder_bookmarks.h"
#include "launching/validate_resources.h"
#include "pinned_entries/pinned_entry.h"
#include "workspace_access/resource_stage.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::session {
namespace {

// The returned stage holds references to the runtime and the bookmark service, so it must not be
// kept longer than either.
workspace_access::ResourceStage resource_stage(runtime::Runtime& runtime,
                                               folder_selection::BookmarkService& bookmarks) {
  return [&runtime, &bookmarks](Json workspace) {
    const workspace_access::ResourceStageSteps steps{
        [](const workspace_access::SavedResources& resources) {
          // A workspace without any resources may be saved.
          return launching::validate_resources(resources.applications, resources.websites,
                                               resources.folders, /*empty_allowed=*/true);
        },
        [&bookmarks](Json value) {
          return folder_selection::refresh_folder_bookmarks(bookmarks, std::move(value));
        }};
    return workspace_access::run_resource_stage(std::move(workspace), steps, runtime);
  };
}

}  // namespace

Status save_workspace(const SaveWorkspaceParams& params, runtime::Runtime& runtime,
                      const workspace_access::DatabaseRegistry& databases,
                      folder_selection::BookmarkService& bookmarks) {
  auto saved = workspace_access::save_workspace(databases, params.workspace,
                                                resource_stage(runtime, bookmarks));
  // This passes the workspace as it was sent, not the value the resource stage returned with
  // renewed bookmarks.
  if (saved.ok()) pinned_entries::after_workspace_saved(params.workspace);
  return saved;
}

}  // namespace quillmar::session
