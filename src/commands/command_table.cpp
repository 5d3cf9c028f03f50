/*
 * Holds the fixed list of callable commands and answers lookups by name from it. Each entry refers
 * to one of the argument arrays above the list, or to none, and extraction checks the arguments of
 * a call in the order of that array. Everything is constant data, so reads from several threads
 * need no lock.
 */
#include "commands/command_table.h"

#include <array>

namespace quillmar::commands {
namespace {

using enum ArgumentType;

// The commands keep only spans over these arrays, which therefore need static storage. Commands
// with the same arguments share one array, so a change to kWorkspaceId reaches all of its users.
constexpr ArgumentSpec kWorkspace[] = {{"workspace", kAnyValue}};
constexpr ArgumentSpec kWorkspaceId[] = {{"workspaceId", kString}};
constexpr ArgumentSpec kIconId[] = {{"id", kString}};
// The third value marks an argument optional; left out, as for "path", the argument is required.
constexpr ArgumentSpec kFolderIcon[] = {
    {"path", kString}, {"bookmark", kString, true}, {"securityScoped", kBoolean, true}};
constexpr ArgumentSpec kWebsiteIcon[] = {{"url", kString}, {"favicon", kString, true}};
constexpr ArgumentSpec kFolders[] = {{"folders", kArray}};
constexpr ArgumentSpec kExisting[] = {{"existing", kArray}};
constexpr ArgumentSpec kBrowserId[] = {{"browserId", kString}};
constexpr ArgumentSpec kPage[] = {{"page", kString}};
constexpr ArgumentSpec kKind[] = {{"kind", kString}};
constexpr ArgumentSpec kFirstScreen[] = {{"markup", kString}, {"workspaces", kArray}};

// An entry without a placement runs as an async task.
constexpr std::array kCommands = {
    CommandSpec{"list_workspaces", {}},
    CommandSpec{"save_workspace", kWorkspace},
    CommandSpec{"remove_workspace", kWorkspaceId},
    CommandSpec{"launch_workspace", kWorkspaceId},
    CommandSpec{"discover_applications", {}},
    CommandSpec{"detect_running_applications", {}},
    CommandSpec{"application_icon", kIconId},
    CommandSpec{"folder_icon", kFolderIcon},
    CommandSpec{"website_icon", kWebsiteIcon},
    CommandSpec{"inspect_folders", kFolders},
    CommandSpec{"select_folders", kExisting},
    CommandSpec{"import_browser_tabs", kBrowserId},
    CommandSpec{"authorize_firefox_tabs", {}},
    CommandSpec{"check_app_updates", {}},
    CommandSpec{"open_update_page", kPage, Placement::kInline},
    CommandSpec{"list_open_with_applications", kKind},
    CommandSpec{"window_layout_support", {}},
    CommandSpec{"capture_window_layout", kWorkspaceId},
    CommandSpec{"close_workspace", kWorkspaceId},
    CommandSpec{"remember_first_screen", kFirstScreen},
};

}  // namespace

std::span<const CommandSpec> command_table() { return kCommands; }

// Compares whole names one by one. The pointer refers to static data and stays valid for the rest
// of the program.
const CommandSpec* find_command(std::string_view name) {
  for (const auto& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace quillmar::commands
