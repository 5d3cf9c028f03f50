// The folders that hold applications, in the order they are searched: the macOS application
// folders, Homebrew casks and Steam games (absent on Linux, so skipped there), then the XDG
// application folders
// ($XDG_DATA_HOME/applications, each $XDG_DATA_DIRS/applications) and the Flatpak and Snap
// export folders. Reads HOME and the XDG variables; any thread.
#pragma once

#include <filesystem>
#include <vector>

namespace quillmar::discovery {

std::vector<std::filesystem::path> application_roots();

// The user's own folders among them: for desktop entries ($XDG_DATA_HOME/applications, by default
// ~/.local/share/applications) and for bundles (~/Applications). Empty when HOME is not absolute.
std::filesystem::path user_entry_folder();
std::filesystem::path user_bundle_folder();

}  // namespace quillmar::discovery
