// The command argument reader. Input: a JSON text, read as the arguments of every command in the
// table; what is extracted is read back through the accessors the command readers use, and the
// folder commands' deeper reading runs on their own arguments.
#include <cstdint>
#include <string_view>

#include "commands/arguments.h"
#include "commands/command_table.h"
#include "session/folder_request_arguments.h"
#include "support/json.h"

namespace commands = quillmar::commands;
namespace session = quillmar::session;

namespace {

void read_back(const commands::ArgumentSpec& argument, const commands::Arguments& arguments) {
  using enum commands::ArgumentType;
  if (argument.type == kString && argument.optional) {
    (void)arguments.optional_string(argument.key);
  } else if (argument.type == kString) {
    (void)arguments.string(argument.key);
  } else if (argument.type == kBoolean) {
    (void)arguments.optional_boolean(argument.key);
  } else {
    (void)arguments.value(argument.key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto object =
      quillmar::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!object.ok()) return 0;
  for (const auto& command : commands::command_table()) {
    const auto arguments = commands::Arguments::extract(command, *object);
    if (!arguments.ok()) continue;
    for (const auto& argument : command.arguments) read_back(argument, *arguments);
    if (command.name == "select_folders") {
      (void)session::read_folder_request_argument(*arguments, command.name, "existing");
    } else if (command.name == "inspect_folders") {
      (void)session::read_folder_request_argument(*arguments, command.name, "folders");
    }
  }
  return 0;
}
