// A desktop entry's Exec line, expanded with two targets and then with two arguments. Input: the
// Exec value as a desktop entry reader hands it over.
#include <cstdint>
#include <string_view>

#include "tools/open/exec_line.h"

namespace tools = quillmar::tools;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view exec(reinterpret_cast<const char*>(data), size);
  const tools::ExecEntry entry{"Name", "icon", "/apps/x.desktop"};
  using Kind = tools::ExecFill::Kind;
  for (const Kind kind : {Kind::kTargets, Kind::kArguments}) {
    const auto runs = tools::expand_exec(exec, entry, {kind, {"/a b", "https://x/%u"}});
    if (runs.ok()) {
      // Every run starts with a program that came from the line itself.
      for (const auto& run : *runs) {
        if (run.empty() || run.front().empty()) __builtin_trap();
      }
    }
  }
  (void)tools::has_file_field_code(exec);
  return 0;
}
