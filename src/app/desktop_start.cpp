/*
 * Offers the command line to a running instance first, and loads the desktop module only when that
 * gives no status.
 */
#include "app/desktop_start.h"

#include <iostream>
#include <string>

#include "app/link_handoff.h"
#include "app/program_modules.h"
#include "platform/shell/shell_configuration.h"
#include "support/startup_marks.h"

namespace quillmar::app {

int start_desktop(int argc, char** argv) {
  // No arguments, an option or a failed call gives an empty result and falls through to a full
  // start.
  if (auto handed = hand_links_to_running_instance(argc, argv, shell::kApplicationIdentifier,
                                                   shell::kLinkScheme))
    return *handed;
  std::string failure;
  const ModuleRun run = load_module_entry(kDesktopModuleFile, kDesktopRunSymbol, failure);
  if (run == nullptr) {
    std::cerr << "error while running Quillmar: cannot load the desktop module: " << failure
              << '\n';
    return 1;
  }
  startup_marks::mark("desktop module loaded");
  return run(argc, argv);
}

}  // namespace quillmar::app
