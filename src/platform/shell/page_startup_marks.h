// The page's own start-up marks ("script evaluated", "first list painted", "live list painted"),
// which the page posts to a `quillmarStartupMark` message handler when the view has one. The
// handler is registered when marks are reported for the start-up benchmark (each known mark is
// then stamped as it arrives) or when someone waits for a mark (`--screenshot` waits for the live
// list); otherwise nothing is registered and the page's marks go nowhere. Main thread.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string_view>

namespace quillmar::shell {

// The list is on screen: the remembered first screen's markup, or else the page's first list
// (or why it failed).
inline constexpr std::string_view kFirstListPainted = "first list painted";
// The page's script has painted the result of its first list request: the page works.
inline constexpr std::string_view kLiveListPainted = "live list painted";

// Called with each known mark the page posts.
using PageMarkObserver = std::function<void(std::string_view mark)>;

// `observer` may be empty: then the handler is registered only while marks are reported.
void receive_page_startup_marks(WebKitWebView* view, PageMarkObserver observer);

}  // namespace quillmar::shell
