#include "tools/open/open_command.h"

#include "tools/open/application_lookup.h"
#include "tools/open/desktop_launch.h"

namespace quillmar::tools {
namespace {

// On macOS "Finder" is the file manager; here it is the user's default one.
constexpr std::string_view kFileManagerName = "Finder";

Status start(const FoundApplication& application, const std::optional<std::string>& target) {
  if (target) {
    if (auto exists = check_exists(*target); !exists.ok()) return exists;
  }
  if (application.bundle) return start_bundle(*application.bundle, target);
  std::vector<std::string> uris;
  if (target) uris.push_back(file_uri(*target));
  return launch_application(application.entry.get(), uris);
}

}  // namespace

Status carry_out(const OpenRequest& request) {
  switch (request.kind) {
    case OpenRequest::Kind::kTarget:
      return is_url(*request.target) ? open_url(*request.target) : open_path(*request.target);
    case OpenRequest::Kind::kApplicationName: {
      if (request.application == kFileManagerName) return open_in_file_manager(request.target);
      const auto found = find_application_named(request.application);
      if (!found) return Error{"Unable to find application named '" + request.application + "'"};
      return start(*found, request.target);
    }
    case OpenRequest::Kind::kBundleId: {
      const auto found = find_application_with_bundle_id(request.application);
      if (!found) {
        return Error{"Unable to find application with bundle identifier '" + request.application +
                     "'"};
      }
      return start(*found, request.target);
    }
  }
  return Error{kOpenUsage};
}

}  // namespace quillmar::tools
