// Every text the command line prints: help, usage errors and the lines of each subcommand.
// Messages that come from the backend's commands are printed as they stand, not here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmar::cli::texts {

std::string program_help();
// The words of the commands that `program_help` lists, in its order.
std::vector<std::string_view> command_names();
// The help of one subcommand; empty when there is no such subcommand.
std::string command_help(std::string_view command);
std::string version();

std::string unknown_command(std::string_view word);
std::string unknown_option(std::string_view command, std::string_view word);
std::string missing_operand(std::string_view command);
std::string extra_operand(std::string_view command, std::string_view word);
std::string help_hint(std::string_view command);

// Outside text shown on one line, escaped as display_text shows it (a line feed as \n).
std::string single_line(std::string_view text);
// "NAME (ID)", on one line.
std::string workspace_label(std::string_view name, std::string_view id);

// "N applications, N websites, N folders".
std::string resource_counts(std::size_t applications, std::size_t websites, std::size_t folders);
std::string list_line(std::string_view name, std::string_view id, std::size_t applications,
                      std::size_t websites, std::size_t folders);

std::string no_such_workspace(std::string_view query);
std::string several_workspaces(std::string_view query);
std::string opened(std::string_view resource);
std::string not_opened(std::string_view resource, std::string_view error);
// A launch's note on the resource of the line before (where its window was arranged).
std::string launch_note(std::string_view note);

std::string unknown_action(std::string_view command, std::string_view word);
std::string layout_captured(std::string_view label, std::size_t windows);
std::string layout_dropped(std::string_view label);
std::string no_layout(std::string_view label);
std::string closed(std::string_view resource);
std::string still_open(std::string_view resource, std::string_view title);

std::string pinned(std::string_view label, std::string_view file);
std::string unpinned(std::string_view label);
std::string not_pinned(std::string_view label);

std::string exported(std::size_t count, std::string_view file);
// The ids of the workspaces whose stored data cannot be read, refused or skipped by an export.
std::string damaged_rows(const std::vector<std::string>& ids);
std::string skipped_damaged_rows(const std::vector<std::string>& ids);
std::string cannot_read(std::string_view file, std::string_view reason);
std::string cannot_write(std::string_view file, std::string_view reason);
std::string not_json(std::string_view reason);
std::string not_a_library();
std::string other_version(std::string_view version);
std::string damaged_library(std::string_view reason);
std::string imported(std::string_view label);
std::string replaced(std::string_view label);
std::string skipped(std::string_view label);
std::string not_imported(std::string_view label, std::string_view error);

}  // namespace quillmar::cli::texts
