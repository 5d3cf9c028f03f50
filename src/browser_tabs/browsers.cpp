#include "browser_tabs/browsers.h"

#include <algorithm>
#include <array>

namespace quillmar::browser_tabs {

bool supported(std::string_view browser_id) {
  static constexpr std::array<std::string_view, 8> kSupported = {
      "com.apple.Safari",      "org.mozilla.firefox",    "com.google.Chrome",
      "com.microsoft.edgemac", "com.brave.Browser",      "org.chromium.Chromium",
      "com.vivaldi.Vivaldi",   "com.operasoftware.Opera"};
  return std::find(kSupported.begin(), kSupported.end(), browser_id) != kSupported.end();
}

}  // namespace quillmar::browser_tabs
