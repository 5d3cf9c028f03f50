// quillmar import [--replace] FILE: every workspace of an exported library saved through
// save_workspace, with all its checks and folder renewal, in the document's order.
#include <unistd.h>

#include <iostream>
#include <set>

#include "cli/library.h"
#include "cli/library_document.h"
#include "cli/subcommands.h"
#include "cli/texts.h"
#include "support/bounded_read.h"

namespace quillmar::cli {
namespace {

// An exported library of a thousand workspaces at the 1 MiB limit each fits; a real one is a few
// megabytes. The cap keeps a stream that never ends (a device, a pipe) from taking all memory.
constexpr std::size_t kMaxDocumentBytes = 1u << 30;

Result<std::string> read_text(const std::string& file) {
  auto read = file == "-" ? bounded_read::read_to_end(STDIN_FILENO, kMaxDocumentBytes)
                          : bounded_read::read_regular_file(file, kMaxDocumentBytes);
  if (const auto* failed = std::get_if<bounded_read::ReadError>(&read)) {
    const std::string name = file == "-" ? "standard input" : file;
    if (failed->failure == bounded_read::Failure::kTooLarge) {
      return Error{texts::cannot_read(name, "it is larger than 1 GiB, more than a library holds")};
    }
    return Error{texts::cannot_read(name, bounded_read::describe(*failed))};
  }
  return std::move(std::get<std::string>(read));
}

std::set<std::string, std::less<>> stored_ids(const Json& library) {
  std::set<std::string, std::less<>> ids;
  for (const auto& workspace : library) ids.insert(text_member(workspace, "id"));
  return ids;
}

}  // namespace

int run_import(const CommandLine& line, const CommandLineServices& services) {
  const auto text = read_text(line.operands.front());
  if (!text.ok()) return failed(text.error());
  const auto workspaces = read_library_document(*text);
  if (!workspaces.ok()) return failed(workspaces.error());
  const HeadlessSession session(services.platform);
  const auto library = list_library(session);
  if (!library.ok()) return failed(library.error());
  const auto existing = stored_ids(*library);
  const bool replace = line.has("--replace");
  int status = kSucceeded;
  for (const auto& workspace : *workspaces) {
    const auto label = label_of(workspace);
    const bool exists = existing.contains(text_member(workspace, "id"));
    if (exists && !replace) {
      std::cout << texts::skipped(label) << '\n';
      continue;
    }
    const auto saved = session.call("save_workspace", {{"workspace", workspace}});
    if (!saved.ok()) {
      std::cout << texts::not_imported(label, saved.error()) << '\n';
      status = kPartlyFailed;
      continue;
    }
    std::cout << (exists ? texts::replaced(label) : texts::imported(label)) << '\n';
  }
  return status;
}

}  // namespace quillmar::cli
