/*
 * Walks UTF-8 text with utf8::Decoder to count, trim, classify and lower-case it. An invalid
 * sequence is kept apart from real scalars: it adds to the count, is never trimmed and is copied
 * unchanged when lowering case.
 */
#include "support/text.h"

#include <locale.h>
#include <wctype.h>

#include "support/utf8.h"

namespace quillmar::text {

std::size_t utf8_byte_length(std::string_view text) { return text.size(); }

std::size_t scalar_count(std::string_view text) {
  std::size_t count = 0;
  for (utf8::Decoder decoder(text); !decoder.done(); decoder.next()) ++count;
  return count;
}

bool is_unicode_white_space(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      // U+200B, the zero width space, lies just outside this range.
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view trim_white_space(std::string_view text) {
  // These values mean that nothing has been kept yet, so text of white space alone ends with begin
  // past end and gives an empty view.
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (utf8::Decoder decoder(text); !decoder.done(); decoder.next()) {
    if (decoder.valid() && is_unicode_white_space(decoder.scalar())) continue;
    // begin is set once and end moves with each kept scalar, so inner white space stays: " a b "
    // gives begin 1 and end 4.
    if (begin == text.size()) begin = decoder.offset();
    end = decoder.offset() + decoder.length();
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

bool is_control_character(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

bool has_control_character(std::string_view text) {
  for (utf8::Decoder decoder(text); !decoder.done(); decoder.next()) {
    // A stray byte is judged by its own value, so a lone 0x85 still counts as U+0085.
    const char32_t c =
        decoder.valid() ? decoder.scalar() : static_cast<unsigned char>(text[decoder.offset()]);
    if (is_control_character(c)) return true;
  }
  return false;
}

namespace {

// The C.UTF-8 locale maps case for all of Unicode, whatever the process's own locale is.
locale_t utf8_locale() {
  // Made on first use and kept for the life of the process. newlocale gives 0 on failure, and
  // lower_case then leaves scalars as they are.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::string lower_case(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const locale_t locale = utf8_locale();
  for (utf8::Decoder decoder(text); !decoder.done(); decoder.next()) {
    if (!decoder.valid()) {
      out.append(text.substr(decoder.offset(), decoder.length()));
      continue;
    }
    const auto lowered = locale != static_cast<locale_t>(0)
                             ? towlower_l(static_cast<wint_t>(decoder.scalar()), locale)
                             : static_cast<wint_t>(decoder.scalar());
    utf8::append(out, static_cast<char32_t>(lowered));
  }
  return out;
}

}  // namespace quillmar::text
