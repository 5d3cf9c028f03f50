/*
 * Reads a bundle's Info.plist into a BundleInfo and derives the path of its executable.
 * read_bundle_info finds and loads the file, then hands the bytes to parse_bundle_info, which also
 * takes bytes from elsewhere and so checks the size itself. bundle_executable works on the parsed
 * result and does not touch the disk.
 */
#include "discovery/bundle_info.h"

#include <plist/plist.h>

#include <fstream>
#include <iterator>

#include "support/unique_handle.h"

namespace quillmar::discovery {
namespace {

using PlistHandle = UniqueHandle<std::remove_pointer_t<plist_t>, plist_free>;

// Keeps three cases apart: an absent key, a key of another type (present without text) and a
// string. The text is copied because libplist's pointer belongs to the node.
StringKey string_key(plist_t dictionary, const char* key) {
  plist_t item = plist_dict_get_item(dictionary, key);
  if (item == nullptr) return {};
  if (plist_get_node_type(item) != PLIST_STRING) return {true, std::nullopt};
  uint64_t length = 0;
  const char* text = plist_get_string_ptr(item, &length);
  if (text == nullptr) return {true, std::nullopt};
  return {true, std::string(text, length)};
}

std::optional<std::string> non_empty(std::optional<std::string> text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

}  // namespace

Result<BundleInfo> parse_bundle_info(std::string_view bytes) {
  // Comes before the parser sees anything, and also keeps the cast to uint32_t below from cutting
  // the size short.
  if (bytes.size() > kMaxInfoPlistBytes) return Error{"Info.plist is too large"};
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  // Frees the whole tree on each return path; the strings in the BundleInfo are copies and outlive
  // it.
  const PlistHandle owner(root);
  if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) {
    return Error{"Info.plist is not a readable property list"};
  }
  return BundleInfo{non_empty(string_key(root, "CFBundleIdentifier").text),
                    string_key(root, "CFBundleName"), string_key(root, "CFBundleDisplayName"),
                    string_key(root, "CFBundleExecutable").text,
                    string_key(root, "CFBundleIconFile").text};
}

Result<BundleInfo> read_bundle_info(const std::filesystem::path& bundle) {
  const auto file = bundle / "Contents" / "Info.plist";
  std::error_code error;
  // With an error code this gives false instead of throwing, so a folder or an unreachable path is
  // also reported as missing.
  if (!std::filesystem::is_regular_file(file, error)) return Error{"Info.plist is missing"};
  const auto size = std::filesystem::file_size(file, error);
  if (error) return Error{"Info.plist cannot be read"};
  if (size > kMaxInfoPlistBytes) return Error{"Info.plist is too large"};
  std::ifstream in(file, std::ios::binary);
  // Read one byte past the limit, in case the file grew since it was measured.
  std::string bytes(kMaxInfoPlistBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets the end and fail flags but not bad, so a normal short read
  // passes and gcount gives its true length.
  if (in.bad()) return Error{"Info.plist cannot be read"};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return parse_bundle_info(bytes);
}

std::optional<std::filesystem::path> bundle_executable(const std::filesystem::path& bundle,
                                                       const BundleInfo& info) {
  if (!info.executable) return std::nullopt;
  const std::string& name = *info.executable;
  // The name comes from the bundle, so a slash or ".." could lead out of Contents/MacOS, and a NUL
  // byte would end the path early when it reaches a system call.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return bundle / "Contents" / "MacOS" / name;
}

}  // namespace quillmar::discovery
