// quillmar list [--json]
#include <iostream>

#include "cli/library.h"
#include "cli/subcommands.h"
#include "cli/texts.h"

namespace quillmar::cli {
namespace {

// A missing member or one that is not an array counts as 0. The type test is needed because `size`
// also answers for other types: 1 for a string, the number of members for an object.
std::size_t count(const Json& workspace, const char* list) {
  const auto found = workspace.find(list);
  return found != workspace.end() && found->is_array() ? found->size() : 0;
}

}  // namespace

int run_list(const CommandLine& line, const CommandLineServices& services) {
  const HeadlessSession session(services.platform);
  const auto library = list_library(session);
  if (!library.ok()) return failed(library.error());
  // The JSON form prints the records as one line, whole; the text form below prints nothing for an
  // empty library. Both return 0.
  if (line.has("--json")) {
    std::cout << json::write_compact(json::to_ordered(*library)) << '\n';
    return kSucceeded;
  }
  for (const auto& workspace : *library) {
    std::cout << texts::list_line(text_member(workspace, "name"), text_member(workspace, "id"),
                                  count(workspace, "applications"), count(workspace, "websites"),
                                  count(workspace, "folders"))
              << '\n';
  }
  return kSucceeded;
}

}  // namespace quillmar::cli
