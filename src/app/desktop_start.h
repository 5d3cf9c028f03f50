// Starting the desktop application: a second start with links hands them to the running instance
// (link_handoff.h); otherwise the desktop module is loaded and runs the application.
#pragma once

namespace quillmar::app {

// Returns only when the application has ended, with the process's exit status.
int start_desktop(int argc, char** argv);

}  // namespace quillmar::app
