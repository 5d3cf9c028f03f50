// Serves the compiled-in front end from our own URI scheme, every response carrying the page's
// content security policy as a header. A remembered first screen, when given, is put into the
// first start page served (first_screen_page.h) and never again: a page loaded later shows the
// library as it is then. Main thread (WebKit calls the handler there).
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace quillmar::shell {

void register_asset_scheme(WebKitWebContext* context, const std::string& content_security_policy,
                           std::optional<std::string> first_screen);

}  // namespace quillmar::shell
