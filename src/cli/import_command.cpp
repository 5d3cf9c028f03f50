// quillmar import [--replace] FILE: every workspace of an exported library saved through
// save_workspace, with all its checks and folder renewal, in the document's order.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

#include "cli/library.h"
#include "cli/library_document.h"
#include "cli/subcommands.h"
#include "cli/texts.h"

namespace quillmar::cli {
namespace {

Result<std::string> read_text(const std::string& file) {
  if (file == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{texts::cannot_read(file, std::strerror(errno))};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Error{texts::cannot_read(file, std::strerror(errno))};
  return text.str();
}

std::set<std::string, std::less<>> stored_ids(const Json& library) {
  std::set<std::string, std::less<>> ids;
  for (const auto& workspace : library) ids.insert(text_member(workspace, "id"));
  return ids;
}

}  // namespace

int run_import(const CommandLine& line) {
  const auto text = read_text(line.operands.front());
  if (!text.ok()) return failed(text.error());
  const auto workspaces = read_library_document(*text);
  if (!workspaces.ok()) return failed(workspaces.error());
  const CommandSession session;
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
