#include "launching/opener_arguments.h"

namespace quillmar::launching {
namespace {

// On macOS "Finder" is the file manager; the opener gives it the same meaning.
constexpr const char* kFileManager = "Finder";

}  // namespace

std::vector<std::string> application_arguments(const workspace_access::Application& application) {
  std::vector<std::string> arguments;
  if (application.path) {
    arguments = {*application.path};
  } else if (application.bundle_id) {
    arguments = {"-b", *application.bundle_id};
  } else {
    arguments = {"-a", application.name};
  }
  if (!application.arguments.empty()) {
    arguments.push_back("--args");
    arguments.insert(arguments.end(), application.arguments.begin(), application.arguments.end());
  }
  return arguments;
}

std::vector<std::string> open_with_arguments(const std::string& path,
                                             const std::vector<std::string>& targets) {
  std::vector<std::string> arguments = {"-a", path};
  arguments.insert(arguments.end(), targets.begin(), targets.end());
  return arguments;
}

std::vector<std::string> folder_arguments(
    const std::optional<workspace_access::OpenWith>& open_with, const std::string& path) {
  if (open_with) return open_with_arguments(open_with->path, {path});
  return {"-a", kFileManager, path};
}

}  // namespace quillmar::launching
