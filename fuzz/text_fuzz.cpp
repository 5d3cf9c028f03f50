// The UTF-8 decoder and the text measures. The decoder must walk any bytes in steps that cover
// them exactly; valid text must re-encode to itself; trimming returns a part of its input (or an
// empty view); the text shown to people is one valid line without controls.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/display_text.h"
#include "support/text.h"
#include "support/utf8.h"

namespace text = quillmar::text;
namespace utf8 = quillmar::utf8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::size_t covered = 0;
  std::size_t scalars = 0;
  bool all_valid = true;
  std::string encoded;
  for (utf8::Decoder decoder(bytes); !decoder.done(); decoder.next()) {
    if (decoder.offset() != covered || decoder.length() == 0 || decoder.length() > 4) std::abort();
    covered += decoder.length();
    ++scalars;
    all_valid = all_valid && decoder.valid();
    if (decoder.valid()) utf8::append(encoded, decoder.scalar());
  }
  if (covered != size) std::abort();
  if (utf8::is_valid(bytes) != all_valid) std::abort();
  if (all_valid && encoded != bytes) std::abort();
  if (text::scalar_count(bytes) != scalars || text::utf8_byte_length(bytes) != size) std::abort();

  const std::string_view trimmed = text::trim_white_space(bytes);
  if (!trimmed.empty() &&
      (trimmed.data() < bytes.data() || trimmed.data() + trimmed.size() > bytes.data() + size)) {
    std::abort();
  }
  (void)text::has_control_character(bytes);

  // What is shown is valid UTF-8 on one line, without a control character, and drops nothing.
  const std::string shown = quillmar::display_text(bytes);
  if (!utf8::is_valid(shown) || text::has_control_character(shown) || shown.size() < size) {
    std::abort();
  }
  return 0;
}
