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

// A command's reply the shell already holds when the page starts (the library's list, read before
// the web view exists), so that the page's first paint needs no round trip.
struct EarlyReply {
  std::string command;
  std::string text;  // the reply's JSON text, as the bridge would answer it
};

// `call_token` must be letters and digits only (it is placed in the script's text as it is).
// `early`, when given, answers the page's first call when that is `early->command` without
// arguments; every other call goes to the shell.
std::string bootstrap_script(std::string_view call_token, const EarlyReply* early = nullptr);

// The pattern of the pages the script is injected into: those of our own origin
// ("quillmar-app://localhost/*"). WebKit's patterns hold no port, so a port is left out.
std::string own_pages_pattern(std::string_view page_origin);

}  // namespace quillmar::shell
