#include "browser_tabs/browser_error.h"

#include "support/text.h"

namespace quillmar::browser_tabs {

std::string browser_error(std::string_view error_output) {
  if (error_output.find("Application can't be found") != std::string_view::npos) {
    return "This browser could not be found. Install or open it, then try reading tabs again.";
  }
  return "Could not read browser tabs. Allow Quillmar under System Settings \u2192 Privacy & "
         "Security \u2192 Automation if requested. " +
         std::string(text::trim_white_space(error_output));
}

}  // namespace quillmar::browser_tabs
