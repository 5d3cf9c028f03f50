/*
 * Writes, refreshes and deletes the launcher file of a workspace. The file name is derived from
 * the id alone, so a later call finds the same file after a rename, and no separate list of pinned
 * workspaces is kept here: the file's existence is what counts as pinned. Writing builds the text
 * first, then the folder, then replaces the file. The two functions that follow a library change
 * locate the folder themselves and pass errors to standard error instead of returning them.
 */
#include "pinned_entries/pinned_entry.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "pinned_entries/desktop_entry_format.h"
#include "support/hex.h"
#include "support/replace_file.h"
#include "support/running_program.h"
#include "workspace_access/database_location.h"

namespace quillmar::pinned_entries {
namespace {

namespace fs = std::filesystem;

// Compares against ASCII ranges, so the locale has no influence and a byte of a non-ASCII letter
// is not plain. An empty id counts as plain.
bool is_plain(std::string_view id) {
  for (const char c : id) {
    const bool letter_or_digit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit && c != '-') return false;
  }
  return true;
}

// Desktop entries are read by the desktop's menus like any other in the folder.
constexpr mode_t kEntryMode = 0644;

void report(const Status& status) {
  if (!status.ok())
    std::cerr << "Could not update the pinned workspace: " << status.error() << '\n';
}

}  // namespace

Result<fs::path> applications_folder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // An empty or relative value is treated like an unset one and falls through to HOME.
  if (data_home != nullptr && data_home[0] == '/') return fs::path(data_home) / "applications";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local/share/applications";
  return Error{"Neither XDG_DATA_HOME nor HOME is an absolute path."};
}

std::string entry_file_name(std::string_view workspace_id) {
  std::string name = workspace_access::kApplicationIdentifier;
  // The separator keeps the two forms apart: the id "a b" becomes _612062, while an id that is
  // literally 612062 becomes -612062. Hex also removes slashes and dots, so "../../x" cannot lead
  // out of the folder.
  name += is_plain(workspace_id) ? ".workspace-" + std::string(workspace_id)
                                 : ".workspace_" + hex::encode(workspace_id);
  return name + ".desktop";
}

Result<std::string> entry_text(const PinnedWorkspace& workspace, const fs::path& program) {
  // The "--" marks the end of options, so that an id such as "-x" is passed as an operand. A
  // control character in the id fails the whole entry, whereas one in the name just becomes a
  // space.
  auto exec = exec_value({program.string(), "launch", "--", workspace.id});
  if (!exec.ok()) return exec.take_error();
  return "[Desktop Entry]\nType=Application\nName=" + string_value(workspace.name) +
         "\nComment=Open the workspace with Quillmar\nExec=" + *exec +
         "\nIcon=" + workspace_access::kApplicationIdentifier + "\nTerminal=false\n";
}

Result<fs::path> write_entry(const fs::path& folder, const PinnedWorkspace& workspace,
                             const fs::path& program) {
  // Comes before any change on disk, so a refused id leaves no new folder behind.
  auto text = entry_text(workspace, program);
  if (!text.ok()) return text.take_error();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Error{"Could not create " + folder.string() + ": " + error.message() + "."};
  const auto file = folder / entry_file_name(workspace.id);
  if (auto written = replace_file(file, *text, kEntryMode); !written.ok()) {
    return Error{"Could not write " + file.string() + ": " + written.error() + "."};
  }
  return file;
}

Result<bool> remove_entry(const fs::path& folder, std::string_view workspace_id) {
  std::error_code error;
  // A missing file is not an error for fs::remove: it returns false and leaves the error code
  // clear.
  const bool removed = fs::remove(folder / entry_file_name(workspace_id), error);
  if (error) return Error{"Could not remove the desktop entry: " + error.message() + "."};
  return removed;
}

Result<fs::path> this_program() {
  auto program = running_program();
  if (!program.ok()) return Error{"Could not find the running program: " + program.error() + "."};
  return program;
}

void after_workspace_saved(const Json& workspace) {
  const auto id = workspace.find("id");
  const auto name = workspace.find("name");
  if (id == workspace.end() || !id->is_string() || name == workspace.end() || !name->is_string()) {
    return;
  }
  const auto folder = applications_folder();
  if (!folder.ok()) return;
  const PinnedWorkspace pinned{id->get<std::string>(), name->get<std::string>()};
  std::error_code error;
  // This check keeps a save from pinning a workspace, because write_entry would create the file if
  // it were missing.
  if (!fs::exists(*folder / entry_file_name(pinned.id), error)) return;
  const auto program = this_program();
  if (!program.ok()) return report(program.take_error());
  const auto written = write_entry(*folder, pinned, *program);
  if (!written.ok()) report(written.take_error());
}

void after_workspace_removed(std::string_view workspace_id) {
  const auto folder = applications_folder();
  if (!folder.ok()) return;
  // Needs no check for a pinned entry first, since removing a missing one succeeds with false.
  const auto removed = remove_entry(*folder, workspace_id);
  if (!removed.ok()) report(removed.take_error());
}

}  // namespace quillmar::pinned_entries
