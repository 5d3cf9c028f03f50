// filter_tabs: keeps only the tabs whose address is a plain web address (an absolute http or
// https URL with a host and no user name or password), counting each one left out in `skipped`.
#pragma once

#include <string_view>

#include "browser_tabs/browser_tab.h"

namespace quillmar::browser_tabs {

TabResult filter_tabs(TabResult result);

// The rule filter_tabs keeps a tab by, for readers that apply it as they go.
bool is_plain_web_address(std::string_view address);

}  // namespace quillmar::browser_tabs
