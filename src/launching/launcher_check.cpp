#include "launching/launcher_check.h"

#include <filesystem>
#include <system_error>

#include "discovery/launcher_trust.h"

namespace quillmar::launching {

namespace fs = std::filesystem;

bool application_present(const std::string& path) {
  std::error_code ignored;
  if (path.ends_with(".desktop")) return fs::is_regular_file(path, ignored);
  return fs::is_regular_file(fs::path(path) / "Contents" / "Info.plist", ignored);
}

Status check_open_with(const workspace_access::OpenWith& open_with) {
  if (!application_present(open_with.path)) {
    return Error{open_with.name +
                 " is no longer installed. Choose another application in Open With."};
  }
  return discovery::check_launcher_trusted(open_with.path);
}

}  // namespace quillmar::launching
