#include "browser_tabs/document_scan.h"

#include <cstdint>

#include "support/utf8.h"

namespace quillmar::browser_tabs {
namespace {

// Counts places as an index lists them: a quote always opens a string there, which ends at the
// first quote after an even run of backslashes.
struct PlaceCount {
  std::size_t places = 1;
  bool in_token = false;
  bool in_string = false;
  bool escaping = false;  // an odd run of backslashes just passed, in a string

  void add(char c) {
    if (in_string) {
      if (c == '"' && !escaping) in_string = false;
      escaping = c == '\\' && !escaping;
      return;
    }
    switch (c) {
      case '{':
      case '}':
      case '[':
      case ']':
      case ':':
      case ',':
        ++places;
        in_token = false;
        break;
      case ' ':
      case '\t':
      case '\n':
      case '\r':
        in_token = false;
        break;
      case '"':
        ++places;
        in_token = false;
        in_string = true;
        escaping = false;
        break;
      default:
        if (!in_token) ++places;
        in_token = true;
    }
  }
};

// The faults an indexing parser finds: a backslash escapes the byte after it wherever it stands,
// strings run between unescaped quotes, and every byte of the text is checked as UTF-8.
struct IndexFaults {
  bool fault = false;
  bool in_string = false;
  bool escaping = false;
  int continuation = 0;                   // bytes a UTF-8 sequence still needs
  unsigned char low = 0x80, high = 0xBF;  // the range of its next byte

  void add(unsigned char c) {
    if (continuation > 0) {
      if (c < low || c > high) fault = true;
      low = 0x80;
      high = 0xBF;
      --continuation;
    } else if (c >= 0x80) {
      const utf8::SequenceStart sequence = utf8::sequence_start(c);
      if (sequence.length < 2) {
        fault = true;
      } else {
        continuation = static_cast<int>(sequence.length) - 1;
        low = sequence.low;
        high = sequence.high;
      }
    }
    if (c == '"' && !escaping) in_string = !in_string;
    if (in_string && c < 0x20) fault = true;
    escaping = c == '\\' && !escaping;
  }

  bool found() const { return fault || in_string || continuation > 0; }
};

}  // namespace

DocumentScan scan_document(TextSource& text) {
  PlaceCount count;
  IndexFaults faults;
  char last = 0;
  const char* cursor = nullptr;
  const char* end = nullptr;
  while (text.more(cursor, end)) {
    for (; cursor < end; ++cursor) {
      count.add(*cursor);
      faults.add(static_cast<unsigned char>(*cursor));
      if (*cursor != ' ' && *cursor != '\t' && *cursor != '\n' && *cursor != '\r') last = *cursor;
    }
  }
  return DocumentScan{count.places, !faults.found(), last};
}

}  // namespace quillmar::browser_tabs
