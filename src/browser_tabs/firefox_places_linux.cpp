// Linux: Firefox is found in the folders its distributions (Debian, Mozilla's builds, Snap,
// Flatpak) keep profiles in.
#include "browser_tabs/firefox_places.h"

namespace quillmar::browser_tabs::firefox_places {

std::string process_pattern() {
  // Debian's build is named firefox-esr; some packages start firefox-bin.
  return "firefox|firefox-esr|firefox-bin";
}

std::vector<std::filesystem::path> profile_roots(const std::filesystem::path& home) {
  return {home / ".mozilla/firefox", home / ".config/mozilla/firefox",
          home / "snap/firefox/common/.mozilla/firefox",
          home / ".var/app/org.mozilla.firefox/.mozilla/firefox"};
}

std::optional<std::filesystem::path> own_folder(const std::filesystem::path&) {
  return std::nullopt;
}

}  // namespace quillmar::browser_tabs::firefox_places
