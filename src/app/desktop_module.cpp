// The desktop module: the window, the web engine and the backend behind them, loaded by the
// `quillmar` executable only when the application runs here (desktop_start.h).
#include "app/desktop_module.h"

#include "app/run.h"

extern "C" __attribute__((visibility("default"))) int quillmar_run_desktop(int argc, char** argv) {
  return quillmar::app::run(argc, argv);
}
