/*
 * Resolves a launcher path to its real file and decides whether it may be started. Location is
 * asked first, so an installed launcher needs neither ownership nor a mark. Outside the
 * application folders a bundle is refused outright, while another file may still pass by its
 * owner, mode and mark. Each refusal carries the text that tells the user what to do.
 */
#include "discovery/launcher_trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "discovery/application_roots.h"

namespace quillmar::discovery {
namespace {

namespace fs = std::filesystem;

bool is_bundle(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  // Judged by the text alone, after the loop has cut trailing slashes: "Pad.app/" counts as a
  // bundle too.
  return path.ends_with(".app");
}

// Whether `real` lies below `folder` (both without links, "." or ".."), not the folder itself.
bool lies_below(const fs::path& real, const fs::path& folder) {
  // Paths are compared by component, not by character, so /a/apps does not contain /a/apps2/x. The
  // folder must be used up with something of `real` left over.
  const auto [in_folder, in_real] =
      std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
  return in_folder == folder.end() && in_real != real.end();
}

bool inside_application_folder(const fs::path& real) {
  return std::ranges::any_of(application_roots(), [&](const fs::path& root) {
    std::error_code error;
    // The root is resolved as well, since a root reached through a link would not match a resolved
    // path. One that cannot be resolved is skipped.
    const fs::path real_root = fs::canonical(root, error);
    return !error && lies_below(real, real_root);
  });
}

// The first half of the desktop's mark of a trusted launcher: the user's own executable file.
bool owned_and_executable(const fs::path& real) {
  struct stat status;
  return ::stat(real.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & S_IXUSR) != 0;
}

std::string shown(std::string_view given, const fs::path& real) {
  std::string text(given);
  // The target is named because it, not the link, was judged.
  if (real != fs::path(given)) text += " (a link to " + real.string() + ")";
  return text;
}

}  // namespace

Status check_launcher_trusted(std::string_view path, const TrustMarkReader& read_mark) {
  std::error_code error;
  const fs::path real = fs::canonical(fs::path(path), error);
  if (error) return Error{"Not started: " + std::string(path) + " cannot be found."};
  if (inside_application_folder(real)) return {};
  if (is_bundle(path)) {
    return Error{"Not started: the application " + shown(path, real) +
                 " is outside the application folders. If you trust it, move it into " +
                 user_bundle_folder().string() + "."};
  }
  // The second half, where the desktop keeps one: the file manager's trusted mark.
  const TrustMark mark = read_mark ? read_mark(real) : TrustMark::kNotKept;
  // Both kMarked and kNotKept pass here; only a kept but absent mark overrules the owner and mode.
  if (owned_and_executable(real) && mark != TrustMark::kUnmarked) return {};
  const std::string how =
      mark == TrustMark::kNotKept ? "" : " and allow launching it in the file manager";
  return Error{"Not started: the launcher " + shown(path, real) +
               " is outside the application folders and not marked as trusted. If you trust it, "
               "move it into " +
               user_entry_folder().string() + ", or make it executable" + how + "."};
}

}  // namespace quillmar::discovery
