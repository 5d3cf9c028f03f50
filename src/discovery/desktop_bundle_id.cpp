/*
 * Maps a desktop file ID to a bundle ID without keeping any state: the suffix is stripped, a stem
 * in reverse-DNS form is returned as it stands, and other stems are looked up in a fixed table of
 * browsers.
 */
#include "discovery/desktop_bundle_id.h"

#include <algorithm>
#include <utility>

namespace quillmar::discovery {
namespace {

constexpr std::string_view kDesktopSuffix = ".desktop";

// Browsers whose Debian or vendor packages use a short desktop file ID, with the bundle ID the same
// browser has on macOS.
constexpr std::pair<std::string_view, std::string_view> kKnownBrowsers[] = {
    {"firefox", "org.mozilla.firefox"},
    {"firefox-esr", "org.mozilla.firefox"},
    {"google-chrome", "com.google.Chrome"},
    {"chromium", "org.chromium.Chromium"},
    {"chromium-browser", "org.chromium.Chromium"},
    {"microsoft-edge", "com.microsoft.edgemac"},
    {"brave-browser", "com.brave.Browser"},
    {"vivaldi-stable", "com.vivaldi.Vivaldi"},
    {"opera", "com.operasoftware.Opera"},
};

// Explicit ASCII ranges keep the result independent of the locale.
bool is_bundle_id_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

}  // namespace

bool has_bundle_id_form(std::string_view text) {
  if (text.empty() || text.size() > 255) return false;
  if (!std::all_of(text.begin(), text.end(), is_bundle_id_character)) return false;
  if (text.find('.') == std::string_view::npos) return false;
  // A dot is known to be present here, so barring dots at both ends and in pairs leaves at least
  // two non-empty parts: "a.b" passes, "org..example" does not.
  return text.front() != '.' && text.back() != '.' && text.find("..") == std::string_view::npos;
}

std::optional<std::string> bundle_id_for_desktop_id(std::string_view desktop_id) {
  if (!desktop_id.ends_with(kDesktopSuffix)) return std::nullopt;
  const auto stem = desktop_id.substr(0, desktop_id.size() - kDesktopSuffix.size());
  // The table's short names contain no dot, so this check cannot take one of them first.
  if (has_bundle_id_form(stem)) return std::string(stem);
  for (const auto& [short_id, bundle_id] : kKnownBrowsers) {
    if (stem == short_id) return std::string(bundle_id);
  }
  return std::nullopt;
}

}  // namespace quillmar::discovery
