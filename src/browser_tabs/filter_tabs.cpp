#include "browser_tabs/filter_tabs.h"

#include <algorithm>

#include "support/url.h"

namespace quillmar::browser_tabs {
namespace {

bool is_lower_alpha(char c) { return c >= 'a' && c <= 'z'; }
bool is_host_byte(char c) { return is_lower_alpha(c) || (c >= '0' && c <= '9') || c == '-'; }

// Whether `host` is labels of lower-case letters, digits and hyphens, none empty and none with the
// ACE prefix, the last starting with a letter: a domain the URL parser keeps as it is, and never
// one it reads as an IPv4 address.
bool is_plain_domain(std::string_view host) {
  std::size_t label = 0;
  for (;;) {
    const std::size_t end = std::min(host.find('.', label), host.size());
    const std::string_view text = host.substr(label, end - label);
    if (text.empty() || text.starts_with("xn--")) return false;
    if (!std::all_of(text.begin(), text.end(), is_host_byte)) return false;
    if (end == host.size()) return is_lower_alpha(text.front());
    label = end + 1;
  }
}

// True only for an address the full parse would keep: "http://" or "https://", a plain domain
// with no port or user, then printable ASCII without spaces, which the parser may re-encode but
// never refuses. Almost every tab's address is one, and the full parse of it costs more than the
// rest of reading the tab.
bool is_simple_web_address(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("https://")) {
    rest = address.substr(8);
  } else if (address.starts_with("http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c > ' ' && c < 0x7F; })) {
    return false;
  }
  return is_plain_domain(rest.substr(0, std::min(rest.find_first_of("/?#\\"), rest.size())));
}

}  // namespace

bool is_plain_web_address(std::string_view address) {
  if (is_simple_web_address(address)) return true;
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
