// quillmar pin / unpin NAME-OR-ID: the workspace's desktop entry in the user's applications.
#include <iostream>

#include "cli/library.h"
#include "cli/subcommands.h"
#include "cli/texts.h"
#include "pinned_entries/pinned_entry.h"

namespace quillmar::cli {

// Workspace, folder and program path are all settled before `write_entry`, so a failure in any of
// them leaves no new entry behind. The entry gets the stored id and name, not the typed query, and
// so is the same whichever of the two the user gave.
int run_pin(const CommandLine& line, const CommandLineServices& services) {
  const HeadlessSession session(services.platform);
  const auto workspace = choose_workspace(session, line.operands.front());
  if (!workspace.ok()) return failed(workspace.error());
  const auto folder = pinned_entries::applications_folder();
  if (!folder.ok()) return failed(folder.error());
  const auto program = pinned_entries::this_program();
  if (!program.ok()) return failed(program.error());
  const auto file = pinned_entries::write_entry(
      *folder, {text_member(*workspace, "id"), text_member(*workspace, "name")}, *program);
  if (!file.ok()) return failed(file.error());
  std::cout << texts::pinned(label_of(*workspace), file->string()) << '\n';
  return kSucceeded;
}

int run_unpin(const CommandLine& line, const CommandLineServices& services) {
  const auto& query = line.operands.front();
  const HeadlessSession session(services.platform);
  // Found before the workspace, because the removal is tried even when the lookup fails.
  const auto folder = pinned_entries::applications_folder();
  if (!folder.ok()) return failed(folder.error());
  const auto workspace = choose_workspace(session, query);
  if (!workspace.ok()) {
    // An entry left behind by a workspace that is gone can still be removed by its id.
    const auto removed = pinned_entries::remove_entry(*folder, query);
    // `ok` says the removal did not fail, `*removed` that there was an entry to remove. Unless
    // both hold, the user gets the lookup's error, which is about the word they typed.
    if (removed.ok() && *removed) {
      std::cout << texts::unpinned(texts::single_line(query)) << '\n';
      return kSucceeded;
    }
    return failed(workspace.error());
  }
  const auto removed = pinned_entries::remove_entry(*folder, text_member(*workspace, "id"));
  if (!removed.ok()) return failed(removed.error());
  // A workspace that had no entry is not a failure: the line says so and the status is 0.
  std::cout << (*removed ? texts::unpinned(label_of(*workspace))
                         : texts::not_pinned(label_of(*workspace)))
            << '\n';
  return kSucceeded;
}

}  // namespace quillmar::cli
