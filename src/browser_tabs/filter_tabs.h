// filter_tabs: keeps only the tabs whose address is a plain web address (an absolute http or
// https URL with a host and no user name or password), counting each one left out in `skipped`.
#pragma once

#include "browser_tabs/browser_tab.h"

namespace quillmar::browser_tabs {

TabResult filter_tabs(TabResult result);

}  // namespace quillmar::browser_tabs
