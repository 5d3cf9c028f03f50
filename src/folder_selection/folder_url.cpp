/*
 * Converts absolute paths to file URLs and back. The two directions mirror each other byte for
 * byte: what one escapes, the other decodes.
 */
#include "folder_selection/folder_url.h"

namespace quillmar::folder_selection {
namespace {

bool is_unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

Url file_url_from_path(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "file://";
  for (const char byte : path) {
    // Plain `char` may be signed; the cast keeps bytes from 0x80 up from becoming negative indexes
    // into `kHex`.
    const auto c = static_cast<unsigned char>(byte);
    if (is_unreserved(c) || c == '/') {
      text.push_back(byte);
    } else {
      // "%" itself is escaped too: the path "/%41" becomes "/%2541" and decodes back to "/%41",
      // not to "/A".
      text.push_back('%');
      text.push_back(kHex[c >> 4]);
      text.push_back(kHex[c & 0xF]);
    }
  }
  // Every byte outside the URL syntax is escaped, so the text always parses.
  auto url = Url::parse(text);
  return std::move(url).value();
}

std::optional<std::string> path_of_file_url(const Url& url) {
  if (url.scheme() != "file" || !url.host().empty() || url.has_opaque_path()) return std::nullopt;
  return percent_decode(url.path());
}

}  // namespace quillmar::folder_selection
