/*
 * Turns the JSON object of a call into an Arguments value that holds one entry for each key of the
 * command's specification. Extraction walks the specification, not the object, and stops at the
 * first argument that does not fit, so one error names one key. The accessors then read the stored
 * values without further checks and rely on that pass having succeeded.
 */
#include "commands/arguments.h"

namespace quillmar::commands {
namespace {

bool has_type(const Json& value, ArgumentType type) {
  switch (type) {
    case ArgumentType::kString:
      return value.is_string();
    case ArgumentType::kBoolean:
      return value.is_boolean();
    case ArgumentType::kArray:
      return value.is_array();
    case ArgumentType::kAnyValue:
      return true;
  }
  return false;
}

std::string_view type_name(ArgumentType type) {
  switch (type) {
    case ArgumentType::kString:
      return "a string";
    case ArgumentType::kBoolean:
      return "a boolean";
    case ArgumentType::kArray:
      return "an array";
    case ArgumentType::kAnyValue:
      return "a value";
  }
  return "a value";
}

}  // namespace

std::string argument_error(std::string_view command, std::string_view key,
                           std::string_view problem) {
  std::string message = "invalid args `";
  message.append(key).append("` for command `").append(command).append("`: ").append(problem);
  return message;
}

Result<Arguments> Arguments::extract(const CommandSpec& command, const Json& object) {
  if (!object.is_object()) {
    return Error{"invalid args for command `" + std::string(command.name) +
                 "`: expected an object of named arguments, got " + json::describe_type(object)};
  }
  // Built afresh rather than copied from the input, so unknown keys are dropped and absent
  // optional ones gain an explicit null.
  Json values = Json::object();
  for (const auto& argument : command.arguments) {
    const auto found = object.find(argument.key);
    const bool present = found != object.end();
    // Any JSON value, null included, is a value for an argument taken as raw JSON.
    const bool no_value =
        !present || (found->is_null() && argument.type != ArgumentType::kAnyValue);
    // Null and absent are treated alike but worded apart: a required string given as null reports
    // "expected a string, got null", an absent one "missing required key".
    if (no_value) {
      if (!argument.optional) {
        return Error{argument_error(
            command.name, argument.key,
            present ? "expected " + std::string(type_name(argument.type)) + ", got null"
                    : "missing required key " + std::string(argument.key))};
      }
      values[argument.key] = nullptr;
      continue;
    }
    if (!has_type(*found, argument.type)) {
      return Error{argument_error(command.name, argument.key,
                                  "expected " + std::string(type_name(argument.type)) + ", got " +
                                      json::describe_type(*found))};
    }
    values[argument.key] = *found;
  }
  return Arguments(std::move(values));
}

// For required string arguments only: a stored null would make get_ref throw. The reference points
// into this object and must not outlive it.
const std::string& Arguments::string(std::string_view key) const {
  return values_.at(key).get_ref<const std::string&>();
}

// The entry exists even when the caller left the key out, because extraction stored null for it,
// so at() throws only for keys outside the command's specification.
std::optional<std::string> Arguments::optional_string(std::string_view key) const {
  const Json& value = values_.at(key);
  if (value.is_null()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<bool> Arguments::optional_boolean(std::string_view key) const {
  const Json& value = values_.at(key);
  if (value.is_null()) return std::nullopt;
  return value.get<bool>();
}

const Json& Arguments::value(std::string_view key) const { return values_.at(key); }

}  // namespace quillmar::commands
