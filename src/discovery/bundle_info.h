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

struct BundleInfo {
  std::optional<std::string> identifier;    // CFBundleIdentifier
  std::optional<std::string> name;          // CFBundleName
  std::optional<std::string> display_name;  // CFBundleDisplayName
  std::optional<std::string> executable;    // CFBundleExecutable
};

// The Info.plist of `bundle` (the .app folder). Members that are absent or not strings stay
// empty; a file that is missing, too large or not a dictionary property list is an error.
[[nodiscard]] Result<BundleInfo> read_bundle_info(const std::filesystem::path& bundle);
[[nodiscard]] Result<BundleInfo> parse_bundle_info(std::string_view bytes);

// Contents/MacOS/<CFBundleExecutable>, when the plist names a plain file name (no folder parts).
[[nodiscard]] std::optional<std::filesystem::path> bundle_executable(
    const std::filesystem::path& bundle, const BundleInfo& info);

}  // namespace quillmar::discovery
