// The program's own options, declared as the application's main options (GApplication ends the
// process on options it does not know): `--screenshot FILE` and `--automation`. Main thread.
#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>

namespace quillmar::shell {

struct ShellOptions {
  // Allow WebDriver to control the window (automation.h).
  bool automation = false;
  // Write a picture of the page there once the workspace list is shown, then exit (screenshot.h).
  std::optional<std::string> screenshot_path;
};

void declare_shell_options(GApplication* application);

// The options given on the command line, from the dictionary of `handle-local-options`.
ShellOptions read_shell_options(GVariantDict* options);

}  // namespace quillmar::shell
