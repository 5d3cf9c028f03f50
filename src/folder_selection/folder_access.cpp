#include "folder_selection/folder_access.h"

#include "folder_selection/folder_paths.h"
#include "support/base64.h"
#include "support/utf8.h"

namespace quillmar::folder_selection {
namespace {

constexpr std::size_t kMaxBookmarkCharacters = 131072;

}  // namespace

Access::Access(Access&& other) noexcept
    : service_(other.service_),
      path_(std::move(other.path_)),
      url_(std::move(other.url_)),
      started_(other.started_) {
  other.started_ = false;
}

Access& Access::operator=(Access&& other) noexcept {
  if (this != &other) {
    end();
    service_ = other.service_;
    path_ = std::move(other.path_);
    url_ = std::move(other.url_);
    started_ = other.started_;
    other.started_ = false;
  }
  return *this;
}

Access::~Access() { end(); }

void Access::end() {
  if (started_) {
    started_ = false;
    service_->stop_access(url_);
  }
}

Result<SelectedFolder> Access::selected() const {
  const bool sandboxed = process_is_sandboxed();
  const auto data = service_->create(url_, sandboxed);
  if (!data) return Error{"Could not preserve folder permission. Choose the folder again."};
  return SelectedFolder{path_, base64::encode(*data), sandboxed, folder_name(path_), std::nullopt};
}

Result<Access> access_url(BookmarkService& service, FolderUrl url, bool security_scope_expected) {
  if (url.url.scheme() != "file") return Error{"Choose a local or mounted folder."};
  const auto url_path = path_of_file_url(url.url);
  if (!url_path) return Error{"Folder location is unavailable"};
  // A folder is stored, shown and shared by its path as text; a name that is not UTF-8 would
  // become replacement characters there and name nothing on disk, so it is refused wherever a
  // folder is used: the picker, inspection, launch and artwork alike.
  if (!utf8::is_valid(*url_path)) return Error{std::string(kNotUtf8Message)};
  auto path = expanded_path(*url_path);
  if (!path.ok()) return path.take_error();
  const bool started = service.start_access(url);
  // From here on the Access owns the started access and ends it on every way out.
  Access access(service, std::move(path).value(), std::move(url), started);
  if (security_scope_expected && !started) {
    return Error{"Folder permission expired. Choose the folder again to restore access."};
  }
  if (auto usable = accessible(access.path()); !usable.ok()) return usable.take_error();
  return access;
}

Result<Access> resolve(BookmarkService& service, const workspace_access::Folder& folder) {
  auto path = expanded_path(folder.path);
  if (!path.ok()) return path.take_error();
  if (!folder.bookmark) {
    return access_url(service, FolderUrl{file_url_from_path(*path)}, false);
  }
  // Too long texts are refused before any decoding.
  const auto data = folder.bookmark->size() > kMaxBookmarkCharacters
                        ? std::nullopt
                        : base64::decode(*folder.bookmark);
  if (!data) return Error{"Saved folder permission is invalid. Choose the folder again."};
  auto url = service.resolve(*data, folder.security_scoped);
  if (!url) return Error{"Folder cannot be located or permission has expired. Choose it again."};
  return access_url(service, std::move(*url), folder.security_scoped);
}

}  // namespace quillmar::folder_selection
