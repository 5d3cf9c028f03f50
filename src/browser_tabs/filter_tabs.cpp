#include "browser_tabs/filter_tabs.h"

#include <algorithm>

#include "support/url.h"

namespace quillmar::browser_tabs {

bool is_plain_web_address(std::string_view address) {
  auto url = Url::parse(address);
  if (!url.ok()) return false;
  return (url->scheme() == "http" || url->scheme() == "https") && url->has_host() &&
         url->username().empty() && url->password().empty();
}

TabResult filter_tabs(TabResult result) {
  const auto kept =
      std::stable_partition(result.tabs.begin(), result.tabs.end(),
                            [](const BrowserTab& tab) { return is_plain_web_address(tab.url); });
  result.skipped += static_cast<std::uint32_t>(result.tabs.end() - kept);
  result.tabs.erase(kept, result.tabs.end());
  return result;
}

}  // namespace quillmar::browser_tabs
