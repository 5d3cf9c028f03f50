// The bootstrap user script, injected into the page's top frame at document start. It defines the
// frozen shell marker `window.__QUILLMAR__` (the bridge the UI codes against) on top of the
// `quillmar` script message handler, and the function the shell calls to deliver events.
// Every message carries the call token, known only to the script: the handler is visible in every
// frame, but only our top frame, where the script runs, can make a call the shell answers.
#pragma once

#include <string>
#include <string_view>

namespace quillmar::shell {

// Name of the script message handler and of the page-side event delivery function.
inline constexpr char kMessageHandlerName[] = "quillmar";
inline constexpr char kDeliverEventFunction[] = "__QUILLMAR_DELIVER__";
// The event on which opened links reach the page, as a batch (array of URL strings).
inline constexpr char kDeepLinkEvent[] = "deep-link://new-url";

// `call_token` must be letters and digits only (it is placed in the script's text as it is).
std::string bootstrap_script(std::string_view call_token);

// The pattern of the pages the script is injected into: those of our own origin
// ("quillmar-app://localhost/*"). WebKit's patterns hold no port, so a port is left out.
std::string own_pages_pattern(std::string_view page_origin);

}  // namespace quillmar::shell
