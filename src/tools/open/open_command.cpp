#include "tools/open/open_command.h"

#include "tools/open/application_lookup.h"
#include "tools/open/desktop_launch.h"

namespace quillmar::tools {
namespace {

namespace fs = std::filesystem;

// On macOS "Finder" is the file manager; here it is the user's default one.
constexpr std::string_view kFileManagerName = "Finder";

// What the application is handed for each target: URLs as they are (a file: URL as the path it
// names), paths made absolute, so that no target can look like an option to it.
Result<std::vector<std::string>> resolve_targets(const std::vector<std::string>& targets) {
  std::vector<std::string> resolved;
  for (const auto& target : targets) {
    if (is_url(target)) {
      auto path = local_path_of_url(target);
      resolved.push_back(path ? *path : target);
      continue;
    }
    if (auto exists = check_exists(target); !exists.ok()) return exists.take_error();
    resolved.push_back(fs::absolute(target).string());
  }
  return resolved;
}

Status start(const FoundApplication& application, const OpenRequest& request) {
  auto targets = resolve_targets(request.targets);
  if (!targets.ok()) return targets.take_error();
  if (application.bundle) return start_bundle(*application.bundle, *targets, request.arguments);
  return launch_entry(application.entry.get(), *targets, request.arguments);
}

// An application path, after the launcher rule the desktop applies.
Result<FoundApplication> application_at(const std::string& path) {
  if (auto exists = check_exists(path); !exists.ok()) return exists.take_error();
  if (auto trusted = check_trusted(path); !trusted.ok()) return trusted.take_error();
  if (path.ends_with(".desktop")) {
    auto entry = desktop_entry_at(path);
    if (!entry.ok()) return entry.take_error();
    return FoundApplication{std::move(entry).value(), {}};
  }
  if (!is_bundle_path(path)) {
    return Error{"The path " + path + " is not an application bundle or a desktop entry."};
  }
  return FoundApplication{{}, fs::path(path)};
}

}  // namespace

Status carry_out(const OpenRequest& request) {
  switch (request.kind) {
    case OpenRequest::Kind::kTarget: {
      const std::string& target = request.targets.at(0);
      return is_url(target) ? open_url(target) : open_path(target);
    }
    case OpenRequest::Kind::kApplicationName: {
      if (request.application == kFileManagerName) {
        if (!request.arguments.empty()) return Error{"Finder takes no arguments here."};
        return open_in_file_manager(request.targets);
      }
      const auto found = find_application_named(request.application);
      if (!found) return Error{"Unable to find application named '" + request.application + "'"};
      return start(*found, request);
    }
    case OpenRequest::Kind::kApplicationPath: {
      auto found = application_at(request.application);
      if (!found.ok()) return found.take_error();
      return start(*found, request);
    }
    case OpenRequest::Kind::kBundleId: {
      const auto found = find_application_with_bundle_id(request.application);
      if (!found) {
        return Error{"Unable to find application with bundle identifier '" + request.application +
                     "'"};
      }
      return start(*found, request);
    }
  }
  return Error{kOpenUsage};
}

}  // namespace quillmar::tools
