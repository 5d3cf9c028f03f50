// The browsers whose open tabs can be imported, by bundle identifier. Seven are read by the tab
// script; Firefox by its session file.
#pragma once

#include <string_view>

namespace quillmar::browser_tabs {

inline constexpr std::string_view kFirefoxId = "org.mozilla.firefox";

// True for exactly the eight supported identifiers: exact, case-sensitive, nothing trimmed.
bool supported(std::string_view browser_id);

}  // namespace quillmar::browser_tabs
