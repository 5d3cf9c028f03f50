// Arguments: the argument object of one call, checked against its command's entry in the table.
// Extraction fails with the bridge's argument error before the command body runs; afterwards the
// accessors cannot fail for keys of the table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/command_table.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::commands {

class Arguments {
 public:
  // Checks `object` against `command`: each required key present with its JSON type, each
  // optional key absent, null or of its type. Keys not in the table are ignored.
  static Result<Arguments> extract(const CommandSpec& command, const Json& object);

  const std::string& string(std::string_view key) const;
  std::optional<std::string> optional_string(std::string_view key) const;
  std::optional<bool> optional_boolean(std::string_view key) const;
  const Json& value(std::string_view key) const;

 private:
  explicit Arguments(Json values) : values_(std::move(values)) {}
  // Only the table's keys, with null for "no value".
  Json values_;
};

// The bridge's own error for an argument that does not fit its command.
std::string argument_error(std::string_view command, std::string_view key,
                           std::string_view problem);

}  // namespace quillmar::commands
