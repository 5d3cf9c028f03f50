/*
 * Tests for our own page first, which needs no click, then requires a gesture, and parses the
 * address only for the scheme check.
 */
#include "platform/shell/navigation_policy.h"

#include <string>

#include "support/url.h"

namespace quillmar::shell {

NavigationTarget navigation_target(std::string_view uri, std::string_view page_origin,
                                   bool user_gesture) {
  if (uri == "about:blank") return NavigationTarget::kView;
  if (uri == page_origin ||
      (uri.starts_with(page_origin) && uri.substr(page_origin.size()).starts_with('/'))) {
    return NavigationTarget::kView;
  }
  if (!user_gesture) return NavigationTarget::kDropped;
  const auto parsed = Url::parse(uri);
  if (!parsed.ok()) return NavigationTarget::kDropped;
  // The parser gives the scheme in small letters, so HTTPS matches too.
  const std::string& scheme = parsed->scheme();
  if (scheme == "http" || scheme == "https" || scheme == "mailto") {
    return NavigationTarget::kSystemOpener;
  }
  return NavigationTarget::kDropped;
}

}  // namespace quillmar::shell
