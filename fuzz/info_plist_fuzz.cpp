// Info.plist reading, XML and binary property lists alike.
#include <cstdint>
#include <string_view>

#include "discovery/bundle_info.h"

namespace discovery = quillmar::discovery;

// Results are discarded: unlike a round-trip check, nothing here compares output.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto info =
      discovery::parse_bundle_info(std::string_view(reinterpret_cast<const char*>(data), size));
  // Refused input has no info to dereference; the bundle path is fixed, so only the plist varies.
  if (info.ok()) (void)discovery::bundle_executable("/Applications/Fuzz.app", *info);
  return 0;
}
