// The page's own start-up marks ("script evaluated", "first list painted") for the start-up
// benchmark: when marks are reported, the view gets a `quillmarStartupMark` message handler that
// stamps each known mark as it arrives. Without reporting nothing is registered. Main thread.
#pragma once

#include <webkit2/webkit2.h>

namespace quillmar::shell {

void receive_page_startup_marks(WebKitWebView* view);

}  // namespace quillmar::shell
