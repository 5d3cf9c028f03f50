// BookmarkKey: the per-user secret that authenticates security-scoped bookmarks, a file of 32
// random bytes, mode 0600, created once next to the database. A key file that is not a regular
// file of ours with no access for others is refused rather than trusted. Thread-safe.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::platform_linux {

class BookmarkKey {
 public:
  // An empty `file` means there is no key: nothing can be signed or verified.
  explicit BookmarkKey(std::filesystem::path file) : file_(std::move(file)) {}

  // HMAC-SHA256 of `data` under the key, creating the key file when it does not exist yet.
  // nullopt when the key can be neither read nor created.
  std::optional<std::string> sign(std::string_view data);
  // Whether `mac` authenticates `data`. False when there is no usable key; never creates one.
  bool verify(std::string_view data, std::string_view mac);

 private:
  std::optional<std::string> load(bool create);

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::optional<std::string> key_;
};

}  // namespace quillmar::platform_linux
