#include "platform/linux/bookmark_service_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <deque>

#include "platform/linux/bookmark_data.h"
#include "platform/linux/folder_identity.h"
#include "support/unique_handle.h"

namespace quillmar::platform_linux {
namespace {

using folder_selection::FolderUrl;
using DirectoryHandle = UniqueHandle<DIR, closedir>;

// Bounds the search for a moved folder, so a huge parent folder cannot stall a resolution.
constexpr int kMaxEntriesSearched = 20000;

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string child_path(const std::string& folder, const char* name) {
  return folder == "/" ? "/" + std::string(name) : folder + "/" + name;
}

// Looks for a real folder (not a link to one) that is the recorded one among the entries of `root`
// and of its subfolders.
std::optional<std::string> search_two_levels(const std::string& root, const BookmarkRecord& record,
                                             int& budget) {
  std::deque<std::pair<std::string, int>> folders{{root, 0}};
  while (!folders.empty() && budget > 0) {
    auto [folder, depth] = folders.front();
    folders.pop_front();
    DirectoryHandle directory(::opendir(folder.c_str()));
    if (directory == nullptr) continue;
    while (const dirent* entry = ::readdir(directory.get())) {
      if (--budget <= 0) return std::nullopt;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      struct stat metadata {};
      if (::fstatat(dirfd(directory.get()), entry->d_name, &metadata, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISDIR(metadata.st_mode)) {
        continue;
      }
      const std::string path = child_path(folder, entry->d_name);
      const FolderIdentity candidate{static_cast<std::uint64_t>(metadata.st_dev),
                                     static_cast<std::uint64_t>(metadata.st_ino),
                                     {}};
      if (candidate.device == record.device && candidate.inode == record.inode) {
        // The number is the recorded one; only the marks tell whether the folder is too.
        const FolderIdentity marked{candidate.device, candidate.inode,
                                    folder_marks_at(dirfd(directory.get()), entry->d_name)};
        if (same_folder(record, marked)) return path;
        continue;
      }
      if (depth == 0) folders.emplace_back(path, 1);
    }
  }
  return std::nullopt;
}

std::optional<std::string> find_folder(const BookmarkRecord& record) {
  const auto at_path = folder_identity(record.path);
  if (at_path && same_folder(record, *at_path)) return record.path;
  // A bookmark without marks cannot tell its folder from a later one that was given the freed
  // inode number, so only its path is trusted.
  if (!record.marks.empty() && record.path != "/") {
    int budget = kMaxEntriesSearched;
    const std::string parent = parent_of(record.path);
    // Renamed in place or moved into a sibling: near the old parent. Moved up, or its parent
    // renamed: near the grandparent.
    if (auto found = search_two_levels(parent, record, budget)) return found;
    if (parent != "/") {
      if (auto found = search_two_levels(parent_of(parent), record, budget)) return found;
    }
  }
  if (at_path) return record.path;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LinuxBookmarkService::create(const FolderUrl& url,
                                                        bool security_scoped) {
  // A scope is only passed on, never made up: a folder that arrived without one (typed in, or
  // from a share link) cannot gain one by being bookmarked again.
  if (security_scoped && !url.carries_security_scope) return std::nullopt;
  const auto path = folder_selection::path_of_file_url(url.url);
  if (!path || path->empty() || path->front() != '/') return std::nullopt;
  const auto identity = folder_identity(*path);
  if (!identity) return std::nullopt;
  BookmarkRecord record{*path,           identity->device, identity->inode,
                        identity->marks, security_scoped,  security_scoped};
  std::string data = encode_bookmark_record(record);
  if (security_scoped) {
    const auto mac = key_.sign(data);
    if (!mac) return std::nullopt;
    data += *mac;
  }
  return data;
}

std::optional<FolderUrl> LinuxBookmarkService::resolve(std::string_view data,
                                                       bool with_security_scope) {
  const auto decoded = decode_bookmark(data);
  if (!decoded) return std::nullopt;
  if (with_security_scope && (!decoded->record.security_scoped ||
                              !key_.verify(decoded->authenticated_part, decoded->mac))) {
    return std::nullopt;
  }
  const auto path = find_folder(decoded->record);
  if (!path) return std::nullopt;
  return FolderUrl{folder_selection::file_url_from_path(*path), with_security_scope};
}

bool LinuxBookmarkService::start_access(const FolderUrl& url) { return url.carries_security_scope; }

// Linux grants nothing per URL that would need giving back.
void LinuxBookmarkService::stop_access(const FolderUrl&) {}

std::filesystem::path bookmark_key_file(const std::filesystem::path& configuration_folder) {
  return configuration_folder / "bookmark.key";
}

}  // namespace quillmar::platform_linux
