// Linux: the fourth field of /proc/PID/stat, after the command name in parentheses (which may
// itself hold spaces and parentheses, so the last ")" ends it).
#include <fstream>
#include <sstream>
#include <string>

#include "window_layouts/process_parent.h"

namespace quillmar::window_layouts {

std::optional<int> parent_process(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const auto name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(name_end + 1));
  char state = 0;
  int parent = 0;
  if (!(fields >> state >> parent) || parent <= 0) return std::nullopt;
  return parent;
}

}  // namespace quillmar::window_layouts
