// quillmar export [FILE]: the whole library as one document, to FILE or standard output.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "cli/library.h"
#include "cli/library_document.h"
#include "cli/subcommands.h"
#include "cli/texts.h"

namespace quillmar::cli {
namespace {

// Written beside FILE and renamed over it, so a failed export never leaves half a document.
Status write_file(const std::filesystem::path& file, const std::string& text) {
  auto partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return Error{texts::cannot_write(file.string(), std::strerror(errno))};
    out << text;
    out.flush();
    if (!out) return Error{texts::cannot_write(file.string(), std::strerror(errno))};
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::filesystem::remove(partial, error);
    return Error{texts::cannot_write(file.string(), error.message())};
  }
  return {};
}

}  // namespace

int run_export(const CommandLine& line) {
  const CommandSession session;
  const auto library = list_library(session);
  if (!library.ok()) return failed(library.error());
  const auto document = write_library_document(*library);
  if (line.operands.empty() || line.operands.front() == "-") {
    std::cout << document << std::flush;
    return std::cout ? kSucceeded : kFailed;
  }
  const auto& file = line.operands.front();
  if (auto written = write_file(file, document); !written.ok()) return failed(written.error());
  std::cout << texts::exported(library->size(), file) << '\n';
  return kSucceeded;
}

}  // namespace quillmar::cli
