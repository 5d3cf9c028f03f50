/*
 * Builds the help and the messages of the command line as strings; nothing here prints. One table,
 * `kCommands`, feeds the program help, the help of each command, the list of names and the usage
 * hints. Names, ids, paths and typed words go through `single_line` on their way into a message,
 * while a `label` is expected to come from `workspace_label` and is copied as it is. Help and
 * version texts end in a line break; the messages do not, so the caller adds it.
 */
#include "cli/texts.h"

#include <array>

#include "support/build_info.h"
#include "support/display_text.h"

namespace quillmar::cli::texts {
namespace {

// The views point at string literals and stay valid for the whole run. `details` may be empty;
// otherwise it has to end in a line break, since `command_help` adds none after it.
struct CommandText {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  std::string_view details;
};

// The order here is the order in `quillmar --help` and of the sections in the manual page. The
// array's size is deduced, so a new entry needs no count changed.
constexpr std::array kCommands = {
    CommandText{"list", "quillmar list [--json]", "Show the workspaces in library order.",
                "Prints one line per workspace: its name, its id and how many applications,\n"
                "websites and folders it holds, separated by tabs.\n\n"
                "  --json   print the stored workspace records as one JSON array\n"},
    CommandText{"launch", "quillmar launch [--] NAME-OR-ID",
                "Open every application, website and folder of a workspace.",
                "The workspace is found by its id, else by its exact name, else by a name that\n"
                "matches only one workspace when case is ignored. No window or running Quillmar\n"
                "is needed, so a keyboard shortcut of the desktop can run it.\n"
                "Prints one line per resource. Exit status: 0 when everything opened, 2 when\n"
                "some resources failed, 1 when nothing could be launched.\n"},
    CommandText{"pin", "quillmar pin [--] NAME-OR-ID",
                "Add a workspace to the desktop's applications.",
                "Writes a desktop entry into $XDG_DATA_HOME/applications (by default\n"
                "~/.local/share/applications) that launches the workspace, so it shows up in the\n"
                "app search and can be put in the dock. Renaming the workspace updates the entry;\n"
                "removing it removes the entry.\n"},
    CommandText{"unpin", "quillmar unpin [--] NAME-OR-ID", "Remove a workspace's desktop entry.",
                ""},
    CommandText{"export", "quillmar export [--skip-damaged] [FILE]",
                "Write the whole library as one JSON document.",
                "Writes to standard output when FILE is not given. A new FILE is readable by its\n"
                "owner only. When the stored data of some workspaces cannot be read, nothing is\n"
                "written and their ids are named; --skip-damaged then writes the others and\n"
                "exits with status 2.\n\n"
                "  --skip-damaged   export the workspaces that can be read, name the others\n"},
    CommandText{
        "import", "quillmar import [--replace] FILE", "Add the workspaces of an exported library.",
        "Each workspace is checked and saved as the window saves it. Workspaces whose id\n"
        "is already in the library are skipped unless --replace is given. FILE \"-\" reads\n"
        "standard input. Exit status: 0 when every workspace was imported or skipped, 2\n"
        "when some could not be saved, 1 when the document was refused.\n\n"
        "  --replace   replace workspaces that have the same id\n"},
    CommandText{"layout", "quillmar layout capture|drop [--] NAME-OR-ID",
                "Capture or drop where a workspace's windows go.",
                "capture records where the windows of the workspace's applications are now: the\n"
                "monitor, the virtual desktop, the position and size, and whether each is\n"
                "maximized, full screen, minimized, on all desktops or kept above. Every later\n"
                "launch starts the applications one after another and puts each window back.\n"
                "drop removes the recorded layout. Works where the window manager follows the\n"
                "EWMH hints (X11 sessions) and on GNOME Shell with Quillmar's extension.\n"},
    CommandText{"close", "quillmar close [--] NAME-OR-ID",
                "Close the windows of a workspace's applications.",
                "Asks each window to close as its close button does; nothing is killed. Prints\n"
                "the applications that closed and the windows still open after a few seconds\n"
                "(for example, one asking to save). Exit status: 0 when all closed, 2 when some\n"
                "windows stayed open, 1 when nothing could be done.\n"},
    CommandText{"invoke", "quillmar invoke COMMAND [JSON-ARGS | -]",
                "Run one backend command and print its JSON result.", ""},
};

// Matches the exact name, case included, and gives null for an unknown one. The pointer leads into
// the static table, so it can be kept.
const CommandText* find(std::string_view name) {
  for (const auto& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// The quotes go on after the cleaning, so they show exactly where the user's text begins and ends.
std::string quoted(std::string_view text) { return "\"" + single_line(text) + "\""; }

// Only 1 takes the singular: "0 folders", "1 folder", "2 folders".
std::string plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string program_help() {
  std::string help =
      "Usage: quillmar [COMMAND] ...\n"
      "Without a command, Quillmar opens its window.\n\nCommands:\n";
  for (const auto& command : kCommands) {
    help += "  " + std::string(command.name);
    // Pads the names to a column of 10: "list" gets 6 spaces, "launch" gets 4. A name must stay
    // shorter than that. At 10 characters it would touch its summary, and beyond that the unsigned
    // subtraction wraps to a huge count and `append` throws.
    help.append(10 - command.name.size(), ' ');
    help += std::string(command.summary) + "\n";
  }
  help +=
      "\nOptions:\n"
      "  -h, --help   show this help, or a command's help after its name\n"
      "  --version    show the version\n\n"
      "`--` ends the options: every word after it is a name, an id or a file.\n"
      "Usage errors exit with status 64.\n";
  return help;
}

// The views refer to the static table, not to the vector, so they outlive it. The manual page
// walks this list to write one section per command.
std::vector<std::string_view> command_names() {
  std::vector<std::string_view> names;
  for (const auto& command : kCommands) names.push_back(command.name);
  return names;
}

// An unknown name gives an empty string, not an error.
std::string command_help(std::string_view name) {
  const auto* command = find(name);
  if (command == nullptr) return {};
  std::string help =
      "Usage: " + std::string(command->usage) + "\n" + std::string(command->summary) + "\n";
  // The blank line belongs to the details: "unpin" has none and its help ends after the summary.
  if (!command->details.empty()) help += "\n" + std::string(command->details);
  return help;
}

// The literals are joined by the compiler, so QUILLMAR_VERSION_TEXT has to be a string literal
// itself.
std::string version() { return "quillmar " QUILLMAR_VERSION_TEXT "\n"; }

std::string unknown_command(std::string_view word) {
  return "quillmar: unknown command " + quoted(word) + ". Try 'quillmar --help'.";
}

// Only `word` is treated as foreign text. `command` is copied unquoted and uncleaned, here and in
// the operand messages below.
std::string unknown_option(std::string_view command, std::string_view word) {
  return "quillmar " + std::string(command) + ": unknown option " + quoted(word) + ".";
}

std::string missing_operand(std::string_view command) {
  return "quillmar " + std::string(command) + ": missing operand.";
}

std::string extra_operand(std::string_view command, std::string_view word) {
  return "quillmar " + std::string(command) + ": unexpected operand " + quoted(word) + ".";
}

// Two lines, the usage and where to read more. The null test covers a name that is not in the
// table, which has no usage of its own to show.
std::string help_hint(std::string_view command) {
  const auto* text = find(command);
  return "Usage: " + std::string(text != nullptr ? text->usage : "quillmar --help") +
         "\nTry 'quillmar " + std::string(command) + " --help'.";
}

// The one gate for text from outside. A line break comes out as a backslash and an "n", which
// keeps each message to its line; a change here also reaches the notifications and the manual
// page's neighbours in this file alike.
std::string single_line(std::string_view text) { return display_text(text); }

// Cleans both parts, so functions that take a label need not do it again. Name "Work" and id "a"
// give "Work (a)".
std::string workspace_label(std::string_view name, std::string_view id) {
  return single_line(name) + " (" + single_line(id) + ")";
}

// Zero counts are kept, so the line has the same shape for each workspace: 1, 0 and 2 give "1
// application, 0 websites, 2 folders".
std::string resource_counts(std::size_t applications, std::size_t websites, std::size_t folders) {
  return plural(applications, "application", "applications") + ", " +
         plural(websites, "website", "websites") + ", " + plural(folders, "folder", "folders");
}

// Three fields with a tab between them; the counts together are the third, separated by commas
// inside it.
std::string list_line(std::string_view name, std::string_view id, std::size_t applications,
                      std::size_t websites, std::size_t folders) {
  return single_line(name) + "\t" + single_line(id) + "\t" +
         resource_counts(applications, websites, folders);
}

std::string no_such_workspace(std::string_view query) {
  return "No workspace has the id or name " + quoted(query) + ".";
}

// Ends in a colon because `choose_workspace` appends the matching labels below it.
std::string several_workspaces(std::string_view query) {
  return quoted(query) + " names several workspaces; give the id of one of them:";
}

std::string opened(std::string_view resource) { return "Opened " + single_line(resource); }

// The error is cleaned as well as the resource: the line is also used in a notification whose body
// has one line per resource.
std::string not_opened(std::string_view resource, std::string_view error) {
  return "Could not open " + single_line(resource) + ": " + single_line(error);
}

// The indent places the note under the line of the resource it belongs to.
std::string launch_note(std::string_view note) { return "  " + single_line(note); }

std::string unknown_action(std::string_view command, std::string_view word) {
  return "quillmar " + std::string(command) + ": unknown action " + quoted(word) + ".";
}

// The count follows the wording of `plural`, so a single window reads "1 window of" and then the
// label.
std::string layout_captured(std::string_view label, std::size_t windows) {
  return "Captured the layout of " + plural(windows, "window", "windows") + " of " +
         std::string(label);
}

std::string layout_dropped(std::string_view label) {
  return "Dropped the window layout of " + std::string(label);
}

std::string no_layout(std::string_view label) {
  return std::string(label) + " has no window layout.";
}

std::string closed(std::string_view resource) { return "Closed " + single_line(resource); }

// The title is quoted since it may contain colons of its own, which would blur where the resource
// ends.
std::string still_open(std::string_view resource, std::string_view title) {
  return "Still open: " + single_line(resource) + ": " + quoted(title);
}

// The path is cleaned here, unlike the label, which already is.
std::string pinned(std::string_view label, std::string_view file) {
  return "Pinned " + std::string(label) + ": " + single_line(file);
}

std::string unpinned(std::string_view label) { return "Unpinned " + std::string(label); }

std::string not_pinned(std::string_view label) { return std::string(label) + " was not pinned."; }

std::string exported(std::size_t count, std::string_view file) {
  return "Exported " + plural(count, "workspace", "workspaces") + " to " + single_line(file);
}

namespace {

// An item is never empty, since it has at least its two quotes, so an empty `list` surely means
// the first id. Ids a and b give "a", "b" with the quotes included.
std::string id_list(const std::vector<std::string>& ids) {
  std::string list;
  for (const auto& id : ids) list += (list.empty() ? "" : ", ") + quoted(id);
  return list;
}

}  // namespace

// For the refusal: `run_export` uses it before anything is written, which is what makes "Nothing
// was exported" true.
std::string damaged_rows(const std::vector<std::string>& ids) {
  return "The stored data of " + plural(ids.size(), "workspace", "workspaces") +
         " cannot be read: " + id_list(ids) +
         ". Nothing was exported; 'quillmar export --skip-damaged' exports the others.";
}

// For an export that went ahead. It goes to standard error, so it does not end up in a document
// written to standard output.
std::string skipped_damaged_rows(const std::vector<std::string>& ids) {
  return "Skipped " + plural(ids.size(), "workspace", "workspaces") +
         " whose stored data cannot be read: " + id_list(ids) + ".";
}

// The reason is copied as it is and followed by a full stop, so it should be a single line without
// one. The same holds for `cannot_write`.
std::string cannot_read(std::string_view file, std::string_view reason) {
  return "Could not read " + single_line(file) + ": " + std::string(reason) + ".";
}

std::string cannot_write(std::string_view file, std::string_view reason) {
  return "Could not write " + single_line(file) + ": " + std::string(reason) + ".";
}

std::string not_json(std::string_view reason) {
  return "The document is not valid JSON: " + single_line(reason) + ". Nothing was imported.";
}

std::string not_a_library() {
  return "The document is not a Quillmar library export. Nothing was imported.";
}

// `version` arrives as compact JSON text, so a missing one reads "version null". The 1 is spelled
// out in the sentence and has to change together with `kLibraryVersion`.
std::string other_version(std::string_view version) {
  return "The library export has version " + single_line(version) +
         "; this Quillmar reads version 1. Nothing was imported.";
}

// The reason is not cleaned here, because it mixes fixed words with quoted parts; whoever builds
// it passes ids and keys from the document through `single_line` first.
std::string damaged_library(std::string_view reason) {
  return "The library export is damaged: " + std::string(reason) + ". Nothing was imported.";
}

std::string imported(std::string_view label) { return "Imported " + std::string(label); }

std::string replaced(std::string_view label) { return "Replaced " + std::string(label); }

// Said only when --replace is absent, and not a failure: the import's status stays as it was.
std::string skipped(std::string_view label) {
  return "Skipped " + std::string(label) + ": the library has a workspace with this id";
}

// The backend's error is cleaned so that the import keeps to one line per workspace.
std::string not_imported(std::string_view label, std::string_view error) {
  return "Could not import " + std::string(label) + ": " + single_line(error);
}

}  // namespace quillmar::cli::texts
