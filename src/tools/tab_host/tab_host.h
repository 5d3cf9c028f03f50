// The tab host: what the scripting host does with the built-in tab script, done for the browsers
// of this system. Takes "-l JavaScript -e SCRIPT BROWSER_ID", refuses any other script text, and
// prints the browser's TabResult as the script would, or fails as the scripting host would.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/tab_host/chromium_browsers.h"

namespace quillmar::tab_host {

struct HostOutcome {
  int exit_code = 0;
  std::string standard_output;
  std::string standard_error;
};

struct HostSystem {
  std::filesystem::path home;
  std::string path_variable;  // PATH, to find installed browsers
  std::function<bool(const ChromiumBrowser&)> running;
};

// HOME, PATH and the processes of this system.
HostSystem current_system();

HostOutcome run_host(const std::vector<std::string>& arguments, const HostSystem& system);

}  // namespace quillmar::tab_host
