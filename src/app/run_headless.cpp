// Built when the desktop shell is switched off: there is no window to run.
#include <iostream>

#include "app/desktop_start.h"

namespace quillmar::app {

int start_desktop(int, char**) {
  std::cerr
      << "error while running Quillmar: this build has no desktop shell; use `quillmar invoke`\n";
  return 1;
}

}  // namespace quillmar::app
