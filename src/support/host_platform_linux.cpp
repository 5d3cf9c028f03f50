// Linux: the helpers are our own programs installed beside this one (src/tools); Firefox is found
// in the folders its distributions (Debian, Mozilla's builds, Snap, Flatpak) keep profiles in.
#include "support/host_platform.h"
#include "support/running_program.h"

namespace quillmar::host_platform {

std::string opener_program() { return program_beside_me("quillmar-open"); }

std::string tab_host_program() { return program_beside_me("quillmar-tab-host"); }

std::string firefox_process_pattern() {
  // Debian's build is named firefox-esr; some packages start firefox-bin.
  return "firefox|firefox-esr|firefox-bin";
}

std::vector<std::filesystem::path> firefox_profile_roots(const std::filesystem::path& home) {
  return {home / ".mozilla/firefox", home / ".config/mozilla/firefox",
          home / "snap/firefox/common/.mozilla/firefox",
          home / ".var/app/org.mozilla.firefox/.mozilla/firefox"};
}

std::optional<std::filesystem::path> firefox_folder(const std::filesystem::path&) {
  return std::nullopt;
}

}  // namespace quillmar::host_platform
