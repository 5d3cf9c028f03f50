// Linux: the window helper is our own quillmar-windows, installed beside the running program.
#include "support/running_program.h"
#include "window_layouts/process_window_system.h"

namespace quillmar::window_layouts {

std::string windows_program() { return program_beside_me("quillmar-windows"); }

}  // namespace quillmar::window_layouts
