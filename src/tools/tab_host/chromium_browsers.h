// The Chromium-family browsers the tab host reads on Linux: where each keeps its profiles
// (native, Flatpak and Snap), the name of its main process and the programs that start it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmar::tab_host {

struct ChromiumBrowser {
  std::string_view bundle_id;
  std::string_view config_folder;  // below ~/.config, and below a Flatpak's or Snap's folder
  std::string_view flatpak_id;
  std::string_view snap_name;
  std::string_view process_name;
  std::vector<std::string_view> programs;  // looked for on PATH
};

// The browser with this bundle identifier; nullopt for Safari and every other identifier.
std::optional<ChromiumBrowser> chromium_browser(std::string_view bundle_id);

// The browser's user data folders below `home`, in the order they are looked for.
std::vector<std::filesystem::path> user_data_folders(const ChromiumBrowser& browser,
                                                     const std::filesystem::path& home);

// Whether the browser is present: a program of it on `path_variable`, a Flatpak or Snap
// installation, or a user data folder of it below `home`.
bool installed(const ChromiumBrowser& browser, const std::filesystem::path& home,
               std::string_view path_variable);

// Whether a main process of the browser runs for this user: a process of that name whose
// command line carries no "--type=" (helper processes share the name).
bool running(const ChromiumBrowser& browser);

// The profile folder last used: `profile.last_used` of the folder's Local State, else Default.
std::filesystem::path last_used_profile(const std::filesystem::path& user_data);

// The newest Sessions/Session_<N> file of a profile (largest N); nullopt when there is none.
std::optional<std::filesystem::path> newest_session(const std::filesystem::path& profile);

}  // namespace quillmar::tab_host
