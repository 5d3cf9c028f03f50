// The desktop module: the window, the web engine and the backend behind them.
#include "app/run.h"

extern "C" __attribute__((visibility("default"))) int quillmar_run_desktop(int argc, char** argv) {
  return quillmar::app::run(argc, argv);
}
