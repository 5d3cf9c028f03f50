// The command table: every command the user interface can call, with its argument keys, their
// JSON types and where its body runs. Names and keys match exactly (case-sensitive).
#pragma once

#include <span>
#include <string_view>

namespace quillmar::commands {

enum class ArgumentType { kString, kBoolean, kArray, kAnyValue };

struct ArgumentSpec {
  std::string_view key;
  ArgumentType type;
  // Optional arguments may be null or absent; both read as "no value".
  bool optional = false;
};

enum class Placement {
  kAsyncTask,  // started as a task; the dispatcher returns at once
  kInline,     // runs inside the dispatcher on the delivering thread
};

struct CommandSpec {
  std::string_view name;
  std::span<const ArgumentSpec> arguments;
  Placement placement = Placement::kAsyncTask;
};

std::span<const CommandSpec> command_table();
// The command with exactly this name, or nullptr.
const CommandSpec* find_command(std::string_view name);

}  // namespace quillmar::commands
