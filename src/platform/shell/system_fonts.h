// The page names the macOS system fonts through its font tokens (--font-text, --font-display,
// --font-mono: -apple-system, "SF Pro", "Helvetica Neue", "SF Mono", Menlo). None of them exists
// here, where the system fonts are the generic sans-serif and monospace families, and WebKitGTK
// asks fontconfig for every missing family at every size and weight the page uses: about 300 ms
// of the first paint. A user style sheet sets the tokens to the generic families, which are what
// the page falls back to anyway. Main thread.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace quillmar::shell {

// Adds the style sheet to the view, for the pages of our own origin only.
void use_system_fonts(WebKitWebView* view, std::string_view page_origin);

}  // namespace quillmar::shell
