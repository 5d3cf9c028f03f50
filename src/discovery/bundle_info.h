// BundleInfo: what an application bundle's Contents/Info.plist says about it, read from an XML or
// binary property list with libplist. Files over 1 MiB are refused unread: deeply nested input
// can exhaust the parser's stack. Pure file reading; any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "support/result.h"

namespace quillmar::discovery {

inline constexpr std::size_t kMaxInfoPlistBytes = 1'048'576;

// A key whose value should be a string: it may be absent, or present with another type, and the
// naming rules treat the two differently.
struct StringKey {
  bool present = false;
  std::optional<std::string> text;  // the value when it is a string

  bool operator==(const StringKey&) const = default;
};

struct BundleInfo {
  std::optional<std::string> identifier;  // CFBundleIdentifier, when a non-empty string
  StringKey name;                         // CFBundleName
  StringKey display_name;                 // CFBundleDisplayName
  std::optional<std::string> executable;  // CFBundleExecutable, when a string
  std::optional<std::string> icon_file;   // CFBundleIconFile, when a string
};

// The Info.plist of `bundle` (the .app folder); a file that is missing, too large or not a
// dictionary property list is an error.
[[nodiscard]] Result<BundleInfo> read_bundle_info(const std::filesystem::path& bundle);
[[nodiscard]] Result<BundleInfo> parse_bundle_info(std::string_view bytes);

// Contents/MacOS/<CFBundleExecutable>, when the plist names a plain file name (no folder parts).
[[nodiscard]] std::optional<std::filesystem::path> bundle_executable(
    const std::filesystem::path& bundle, const BundleInfo& info);

}  // namespace quillmar::discovery
