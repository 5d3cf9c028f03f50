/*
 * Holds the text rules and the disk check that a folder path passes before use. expanded_path()
 * and folder_name() work on text alone, while accessible() asks the file system and turns the
 * failure into a message for the user. The answer of accessible() holds only for the moment of the
 * call, so later use of the folder can still fail.
 */
#include "folder_selection/folder_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "support/path_text.h"
#include "support/text.h"
#include "support/unique_handle.h"

namespace quillmar::folder_selection {
namespace {

using DirectoryHandle = UniqueHandle<DIR, closedir>;

// Applies to the text as given, before "~" is replaced by the home folder.
constexpr std::size_t kMaxPathBytes = 4096;

}  // namespace

// The text is checked before the home folder is put in, and the leading slash after it, so "~/x"
// can pass while "relative" is refused.
Result<std::string> expanded_path(std::string_view text) {
  if (text.size() > kMaxPathBytes || text::trim_white_space(text).empty() ||
      text::has_control_character(text) || path_text::has_parent_component(text)) {
    return Error{"Invalid folder path. Choose the folder again."};
  }
  auto path = path_text::expand_home(text, std::getenv("HOME"));
  if (!path) return Error{"Home folder unavailable"};
  if (!path->starts_with('/')) return Error{"Choose an absolute folder location."};
  return std::move(*path);
}

std::string folder_name(std::string_view path) {
  // Components as a path library sees them: empty pieces and "." inside the path do not count,
  // and a path that ends in ".." has no name.
  std::vector<std::string_view> components;
  std::size_t start = 0;
  // `<=` allows one last round with an empty piece when the path ends in "/", and the step past
  // the end then stops the loop. "/a//b/./" yields the components "a" and "b", so the name is "b".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view piece = path.substr(start, end - start);
    // A "." counts only at the very start, so "./" has the single component "." and is returned
    // whole, whereas "./a" gives "a".
    const bool leading_dot = piece == "." && start == 0;
    if (!piece.empty() && (piece != "." || leading_dot)) components.push_back(piece);
    start = end + 1;
  }
  if (!components.empty()) {
    const std::string_view last = components.back();
    if (last != "." && last != "..") return std::string(last);
  }
  return std::string(path);
}

Status accessible(const std::string& path) {
  struct stat metadata {};
  if (::stat(path.c_str(), &metadata) != 0) {
    // Copied at once, because later calls may overwrite errno before the message is built.
    const int error = errno;
    if (error == ENOENT)
      return Error{"Folder is missing. Choose it again or remove it from this workspace."};
    if (error == EACCES || error == EPERM) {
      return Error{"Folder access is unavailable. Choose it again to grant access."};
    }
    return Error{"Folder is unavailable: " + std::system_category().message(error) + " (os error " +
                 std::to_string(error) + ")"};
  }
  // Tested before opening, so that a regular file gets its own message instead of the one about
  // access.
  if (!S_ISDIR(metadata.st_mode))
    return Error{"This location is not a folder. Choose a folder again."};
  // Opening for listing is the check; no entry is read.
  DirectoryHandle directory(::opendir(path.c_str()));
  if (directory == nullptr)
    return Error{"Folder cannot be accessed. Choose it again to grant access."};
  return {};
}

}  // namespace quillmar::folder_selection
