// Linux: the tab host is our own quillmar-tab-host, installed beside the running program (the same
// bin folder in the build tree and in an installation).
#include "browser_tabs/import_tabs.h"
#include "support/running_program.h"

namespace quillmar::browser_tabs {

std::string tab_host_program() { return program_beside_me("quillmar-tab-host"); }

}  // namespace quillmar::browser_tabs
