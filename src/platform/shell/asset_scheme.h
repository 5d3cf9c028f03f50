// Serves the compiled-in front end from our own URI scheme, every response carrying the page's
// content security policy as a header. Main thread (WebKit calls the handler there).
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace quillmar::shell {

void register_asset_scheme(WebKitWebContext* context, const std::string& content_security_policy);

}  // namespace quillmar::shell
