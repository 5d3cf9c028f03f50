// run: assembles the desktop application and hands the main thread to the shell's run loop.
// Returns only when the run loop ends, with the process's exit status.
#pragma once

namespace quillmar::app {

int run(int argc, char** argv);

}  // namespace quillmar::app
