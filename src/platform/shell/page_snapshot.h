// Writes a PNG of what the view shows, once the page has painted its next frames. Main thread;
// `done` is called there, once.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "support/result.h"

namespace quillmar::shell {

void write_page_snapshot(WebKitWebView* view, std::string path, std::function<void(Status)> done);

}  // namespace quillmar::shell
