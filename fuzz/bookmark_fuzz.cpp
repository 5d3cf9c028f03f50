// The folder bookmark decoder and resolver. What decodes must encode back to the same bytes; the
// resolver must answer any data, with and without a security scope, under a key of its own.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/linux/bookmark_data.h"
#include "platform/linux/bookmark_service_linux.h"

namespace platform_linux = quillmar::platform_linux;

namespace {

platform_linux::LinuxBookmarkService& service() {
  static platform_linux::LinuxBookmarkService* const instance = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "quillmar-fuzz-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) std::abort();
    return new platform_linux::LinuxBookmarkService(platform_linux::bookmark_key_file(folder));
  }();
  return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto decoded = platform_linux::decode_bookmark(bytes);
  if (!decoded) return 0;
  if (platform_linux::encode_bookmark_record(decoded->record) + std::string(decoded->mac) !=
      bytes) {
    std::abort();
  }
  (void)service().resolve(bytes, /*with_security_scope=*/false);
  (void)service().resolve(bytes, /*with_security_scope=*/true);
  return 0;
}
