// The RFC 3339 date-time check.
#include <cstdint>
#include <string_view>

#include "support/rfc3339.h"

// Either verdict is acceptable; only a crash, a hang or a sanitizer report is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)quillmar::rfc3339::is_date_time(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
