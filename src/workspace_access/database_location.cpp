#include "workspace_access/database_location.h"

#include <cstdlib>
#include <string_view>

namespace quillmar::workspace_access {
namespace {

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

Result<std::filesystem::path> configuration_folder() {
  // The XDG base directory rules say a relative XDG_CONFIG_HOME is to be ignored.
  if (const auto xdg = environment("XDG_CONFIG_HOME"); !xdg.empty() && xdg.front() == '/') {
    return std::filesystem::path(xdg) / kApplicationIdentifier;
  }
  const auto home = environment("HOME");
  if (home.empty()) return Error{"Could not find the home folder: HOME is not set"};
  return std::filesystem::path(home) / ".config" / kApplicationIdentifier;
}

std::filesystem::path database_file(const std::filesystem::path& configuration_folder) {
  return configuration_folder / "quillmar.db";
}

}  // namespace quillmar::workspace_access
