// Pinned workspaces: a desktop entry per workspace in the user's applications folder, so the
// desktop's app search and dock can start it. The entry runs `quillmar launch -- ID` with the
// program that wrote it. Files are replaced atomically; any thread may call these.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::pinned_entries {

struct PinnedWorkspace {
  std::string id;
  std::string name;
};

// $XDG_DATA_HOME/applications when XDG_DATA_HOME is absolute, else ~/.local/share/applications.
[[nodiscard]] Result<std::filesystem::path> applications_folder();

// The entry's file name: the application identifier, then the id itself when it is only ASCII
// letters, digits and hyphens ("…workspace-ID.desktop"), else its bytes in hex
// ("…workspace_HEX.desktop"). Distinct ids never share a name.
std::string entry_file_name(std::string_view workspace_id);

// The entry's text; `program` is the absolute path of the quillmar to run.
[[nodiscard]] Result<std::string> entry_text(const PinnedWorkspace& workspace,
                                             const std::filesystem::path& program);

// Writes (or rewrites) the entry in `folder`, creating the folder. Returns the entry's path.
[[nodiscard]] Result<std::filesystem::path> write_entry(const std::filesystem::path& folder,
                                                        const PinnedWorkspace& workspace,
                                                        const std::filesystem::path& program);
// Removes the entry of `workspace_id`; false when there was none.
[[nodiscard]] Result<bool> remove_entry(const std::filesystem::path& folder,
                                        std::string_view workspace_id);

// The running program's absolute path.
[[nodiscard]] Result<std::filesystem::path> this_program();

// Keep pinned entries in step with the library: a saved workspace that is pinned gets its entry
// rewritten (a rename shows at once); a removed one loses its entry. Unpinned workspaces are left
// alone. The stored change has already happened, so a failure here is only reported on standard
// error.
void after_workspace_saved(const Json& workspace);
void after_workspace_removed(std::string_view workspace_id);

}  // namespace quillmar::pinned_entries
