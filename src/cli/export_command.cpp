// quillmar export [--skip-damaged] [FILE]: the whole library as one document, to FILE or standard
// output. It is how a user rescues a library: rows whose data cannot be read are named, and with
// --skip-damaged the others are exported all the same.
#include <iostream>

#include "cli/library.h"
#include "cli/library_document.h"
#include "cli/subcommands.h"
#include "cli/texts.h"
#include "support/replace_file.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::cli {
namespace {

// An export holds folder paths and bookmarks: a new one is for its owner only.
constexpr mode_t kExportMode = 0600;

}  // namespace

int run_export(const CommandLine& line, const CommandLineServices& services) {
  const HeadlessSession session(services.platform);
  const auto library = workspace_access::read_workspaces(session.databases());
  if (!library.ok()) return failed(library.error());
  const auto& damaged = library->damaged_ids;
  if (!damaged.empty() && !line.has("--skip-damaged")) return failed(texts::damaged_rows(damaged));
  const auto document = write_library_document(library->workspaces);
  if (line.operands.empty() || line.operands.front() == "-") {
    std::cout << document << std::flush;
    if (!std::cout) return kFailed;
  } else {
    const auto& file = line.operands.front();
    if (auto written = replace_file(file, document, kExportMode); !written.ok()) {
      return failed(texts::cannot_write(file, written.error()));
    }
    std::cout << texts::exported(library->workspaces.size(), file) << '\n';
  }
  if (damaged.empty()) return kSucceeded;
  std::cerr << texts::skipped_damaged_rows(damaged) << '\n';
  return kPartlyFailed;
}

}  // namespace quillmar::cli
