/*
 * Turns the host part of a URL into its normalized text, or nullopt when it is invalid. parse_host
 * chooses the path: brackets lead to the IPv6 parser and serializer, opaque hosts are only checked
 * and percent-encoded, and the rest is percent-decoded and converted to ASCII label by label. A
 * converted name whose last label looks numeric must then parse as IPv4, so it cannot pass as a
 * domain. The helpers share no state and report failure through their return values.
 */
#include "support/internal/url_host.h"

#include <idn2.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/internal/url_percent_encode.h"
#include "support/unique_handle.h"
#include "support/url.h"
#include "support/utf8.h"

namespace quillmar::url_internal {
namespace {

using Idn2Text = UniqueHandle<char, idn2_free>;

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_hex_digit(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// The caller must have checked that c is a hexadecimal digit; other characters give a meaningless
// number.
int hex_value(char c) {
  if (is_ascii_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// The percent sign is absent because opaque hosts may contain it; the domain check below adds it.
bool is_forbidden_host_code_point(char32_t c) {
  switch (c) {
    case 0x00:
    case 0x09:
    case 0x0A:
    case 0x0D:
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
      return true;
    default:
      return false;
  }
}

bool is_forbidden_domain_code_point(char32_t c) {
  return is_forbidden_host_code_point(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

// Returns at least one part, so callers may use back() freely: "" gives one empty part, and "1."
// gives "1" and "".
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// The IPv4 number parser. Values beyond 2^32 are clamped: they fail every later check anyway.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
  if (input.empty()) return std::nullopt;
  int radix = 10;
  // The prefix selects the base: "0x10" is 16, "010" is 8, and "08" fails because 8 is no octal
  // digit. A lone "0" is too short for either prefix and stays decimal.
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    input.remove_prefix(2);
    radix = 16;
  } else if (input.size() >= 2 && input[0] == '0') {
    input.remove_prefix(1);
    radix = 8;
  }
  // Only a bare "0x" or "0X" gets here empty, and it counts as zero.
  if (input.empty()) return 0;
  // Clamping after every digit keeps the next multiplication by at most 16 far inside 64 bits,
  // however long the input is.
  constexpr std::uint64_t kClamp = std::uint64_t{1} << 40;
  std::uint64_t value = 0;
  for (const char c : input) {
    int digit = -1;
    if (radix == 16 && is_ascii_hex_digit(c)) digit = hex_value(c);
    if (radix == 10 && is_ascii_digit(c)) digit = c - '0';
    if (radix == 8 && c >= '0' && c <= '7') digit = c - '0';
    if (digit < 0) return std::nullopt;
    value = value * radix + digit;
    if (value > kClamp) value = kClamp;
  }
  return value;
}

std::optional<std::string> parse_ipv4(std::string_view input) {
  std::vector<std::string_view> parts = split(input, '.');
  // One trailing dot is allowed, so "1.2.3.4." has four parts; a second one leaves an empty part,
  // which fails as a number.
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (const auto part : parts) {
    const auto number = parse_ipv4_number(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  // The last number fills all the bytes the earlier ones leave. With two parts that is three
  // bytes, so it must be below 2^24; with four parts, below 256.
  if (numbers.back() >= (std::uint64_t{1} << (8 * (5 - numbers.size())))) return std::nullopt;
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    // Earlier numbers take the bytes from the top down: "127.1" becomes 127 * 2^24 + 1, written as
    // 127.0.0.1.
    address += numbers[i] << (8 * (3 - i));
  }
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += std::to_string((address >> shift) & 0xFF);
    if (shift > 0) out.push_back('.');
  }
  return out;
}

// Reads the text between the brackets into eight 16-bit pieces. piece_index is the next piece to
// fill, and compress is the index just after the "::", or -1 while none has been seen.
std::optional<std::array<std::uint16_t, 8>> parse_ipv6(std::string_view input) {
  std::array<std::uint16_t, 8> address{};
  int piece_index = 0;
  int compress = -1;
  std::size_t pointer = 0;
  // Reading past the end yields NUL, so looking ahead needs no bounds check; at_end tells the real
  // end from a NUL in the input.
  const auto at = [&](std::size_t i) -> char { return i < input.size() ? input[i] : '\0'; };
  const auto at_end = [&] { return pointer >= input.size(); };

  if (at(pointer) == ':') {
    if (at(pointer + 1) != ':') return std::nullopt;
    pointer += 2;
    // The "::" itself uses up one piece, which stays zero.
    compress = ++piece_index;
  }
  while (!at_end()) {
    // Guards the array: more input after eight pieces is an error, not a ninth write.
    if (piece_index == 8) return std::nullopt;
    if (at(pointer) == ':') {
      if (compress != -1) return std::nullopt;
      ++pointer;
      compress = ++piece_index;
      continue;
    }
    unsigned value = 0;
    int length = 0;
    // At most four digits are taken; a fifth is neither a colon nor the end, so the check after
    // the loop refuses it.
    while (length < 4 && !at_end() && is_ascii_hex_digit(at(pointer))) {
      value = value * 16 + hex_value(at(pointer));
      ++pointer;
      ++length;
    }
    if (at(pointer) == '.' && !at_end()) {
      if (length == 0) return std::nullopt;
      // The digits just read as hexadecimal belong to a decimal IPv4 tail, so they are read again
      // from their start.
      pointer -= length;
      // The tail fills two pieces, so index 6 is the last place it can begin.
      if (piece_index > 6) return std::nullopt;
      int numbers_seen = 0;
      while (!at_end()) {
        int ipv4_piece = -1;
        if (numbers_seen > 0) {
          if (at(pointer) == '.' && numbers_seen < 4) {
            ++pointer;
          } else {
            return std::nullopt;
          }
        }
        if (at_end() || !is_ascii_digit(at(pointer))) return std::nullopt;
        while (!at_end() && is_ascii_digit(at(pointer))) {
          const int number = at(pointer) - '0';
          if (ipv4_piece == -1) {
            ipv4_piece = number;
          } else if (ipv4_piece == 0) {
            return std::nullopt;
          } else {
            ipv4_piece = ipv4_piece * 10 + number;
          }
          if (ipv4_piece > 255) return std::nullopt;
          ++pointer;
        }
        // Two decimal numbers share one piece: 192 and 168 give 192 * 256 + 168, or 0xC0A8. The
        // index therefore moves on after the second and the fourth number.
        address[piece_index] =
            static_cast<std::uint16_t>(address[piece_index] * 0x100 + ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    }
    if (!at_end() && at(pointer) == ':') {
      ++pointer;
      // A single colon at the end is an error; in "1::" the second colon is still there and the
      // next round takes it as the compression.
      if (at_end()) return std::nullopt;
    } else if (!at_end()) {
      return std::nullopt;
    }
    address[piece_index] = static_cast<std::uint16_t>(value);
    ++piece_index;
  }
  if (compress != -1) {
    // Moves the pieces after "::" to the end, last one first. For "::1", compress is 1 and
    // piece_index 2, so one swap takes the 1 from index 1 to index 7 and leaves zeros before it.
    int swaps = piece_index - compress;
    piece_index = 7;
    while (piece_index != 0 && swaps > 0) {
      std::swap(address[piece_index], address[compress + swaps - 1]);
      --piece_index;
      --swaps;
    }
  } else if (piece_index != 8) {
    // Without "::" all eight pieces must be written out.
    return std::nullopt;
  }
  return address;
}

std::string serialize_ipv6(const std::array<std::uint16_t, 8>& address) {
  // The first longest run of two or more zero pieces is written as "::".
  int compress = -1;
  // Starting at 1 means a single zero piece is not compressed; the strict comparison below keeps
  // the first of two equal runs.
  int longest = 1;
  for (int i = 0; i < 8;) {
    int j = i;
    while (j < 8 && address[j] == 0) ++j;
    if (j - i > longest) {
      longest = j - i;
      compress = i;
    }
    i = j == i ? i + 1 : j;
  }
  std::string out = "[";
  bool ignore0 = false;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 8; ++i) {
    if (ignore0 && address[i] == 0) continue;
    ignore0 = false;
    if (compress == i) {
      // The piece before the run has already written its own colon, so one more is enough except
      // at the very start: 1, six zeros and 1 become "1::1".
      out += i == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    std::string piece;
    unsigned value = address[i];
    // Runs at least once, so a zero piece outside the compressed run is written as "0"; no leading
    // zeros are produced.
    do {
      piece.insert(piece.begin(), kHex[value & 0xF]);
      value >>= 4;
    } while (value != 0);
    out += piece;
    if (i != 7) out.push_back(':');
  }
  out.push_back(']');
  return out;
}

std::optional<std::string> parse_opaque_host(std::string_view input) {
  std::string out;
  for (utf8::Decoder decoder(input); !decoder.done(); decoder.next()) {
    // A malformed sequence is not refused here; it is replaced by U+FFFD and then encoded.
    const char32_t c = decoder.valid() ? decoder.scalar() : 0xFFFD;
    if (is_forbidden_host_code_point(c)) return std::nullopt;
    append_percent_encoded(out, c, EncodeSet::kC0Control);
  }
  return out;
}

bool is_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// UTS #46 ToASCII of one label, with the URL Standard's options (CheckHyphens and
// VerifyDnsLength off, STD3 rules off, nontransitional). A pure-ASCII label without the
// ACE prefix only needs lower-casing; libidn2 would refuse some of those that the standard allows
// (hyphens in the third and fourth place, long labels), so it sees only the other labels.
std::optional<std::string> label_to_ascii(std::string_view label) {
  if (is_ascii(label)) {
    std::string lower = ascii_lower(label);
    // A label that already has the prefix goes on to libidn2, so its encoded form is checked too.
    if (lower.rfind("xn--", 0) != 0) return lower;
  }
  const std::string text(label);
  char* raw = nullptr;
  const int rc = idn2_to_ascii_8z(text.c_str(), &raw, IDN2_NONTRANSITIONAL);
  // Takes ownership before the result is checked, so both return paths free the text.
  Idn2Text output(raw);
  if (rc != IDN2_OK || output == nullptr) return std::nullopt;
  return std::string(output.get());
}

// Splits at the full stop and at the three characters that UTS #46 maps to it.
std::vector<std::string_view> split_labels(std::string_view domain) {
  std::vector<std::string_view> labels;
  std::size_t start = 0;
  for (utf8::Decoder decoder(domain); !decoder.done(); decoder.next()) {
    const char32_t c = decoder.valid() ? decoder.scalar() : 0;
    if (c == '.' || c == 0x3002 || c == 0xFF0E || c == 0xFF61) {
      labels.push_back(domain.substr(start, decoder.offset() - start));
      // Skips the whole separator, which may be longer than one byte: U+3002 takes three.
      start = decoder.offset() + decoder.length();
    }
  }
  // The rest is added even when empty, so "example." keeps its final dot once the labels are
  // joined again.
  labels.push_back(domain.substr(start));
  return labels;
}

std::optional<std::string> domain_to_ascii(std::string_view domain) {
  std::string result;
  bool first = true;
  for (const auto label : split_labels(domain)) {
    if (!first) result.push_back('.');
    first = false;
    const auto ascii = label_to_ascii(label);
    if (!ascii) return std::nullopt;
    result += *ascii;
  }
  if (result.empty()) return std::nullopt;
  for (const char c : result) {
    // Tested after the conversion, because mapping can turn a non-ASCII character into a forbidden
    // ASCII one.
    if (is_forbidden_domain_code_point(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return result;
}

}  // namespace

bool ends_in_a_number(std::string_view domain) {
  std::vector<std::string_view> parts = split(domain, '.');
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    // Ignores one trailing dot, so "a.1." is judged by "1".
    parts.pop_back();
  }
  const std::string_view last = parts.back();
  if (!last.empty()) {
    bool digits = true;
    for (const char c : last) digits = digits && is_ascii_digit(c);
    // Digits alone are enough even when the number parser would fail: "08" is no valid octal
    // number, but it must lead to an IPv4 failure rather than count as a name.
    if (digits) return true;
  }
  // Catches hexadecimal endings such as "0x1f", which are not all digits.
  return parse_ipv4_number(last).has_value();
}

std::optional<std::string> parse_host(std::string_view input, bool is_opaque) {
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']' || input.size() < 2) return std::nullopt;
    const auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (!address) return std::nullopt;
    return serialize_ipv6(*address);
  }
  // Opaque hosts leave before percent-decoding, so their existing escapes stay as written.
  if (is_opaque) return parse_opaque_host(input);
  // UTF-8 decode without BOM: invalid sequences become U+FFFD, which ToASCII refuses.
  const std::string bytes = percent_decode(input);
  std::string domain;
  for (utf8::Decoder decoder(bytes); !decoder.done(); decoder.next()) {
    utf8::append(domain, decoder.valid() ? decoder.scalar() : 0xFFFD);
  }
  auto ascii = domain_to_ascii(domain);
  if (!ascii) return std::nullopt;
  // There is no way back to a domain from here: "1.2.3.4.5" ends in a number but has five parts,
  // so the whole host is refused.
  if (ends_in_a_number(*ascii)) return parse_ipv4(*ascii);
  return ascii;
}

}  // namespace quillmar::url_internal
