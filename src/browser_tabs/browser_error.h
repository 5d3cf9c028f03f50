// browser_error: the user's message for what the tab host wrote on standard error when it failed.
#pragma once

#include <string>
#include <string_view>

namespace quillmar::browser_tabs {

std::string browser_error(std::string_view error_output);

}  // namespace quillmar::browser_tabs
