// Writes session files command by command, as the browsers do, for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmar::tab_host::testing {

// Each call appends to one growing string and returns the writer itself, so calls chain and their
// order is the replay order. A copy has its own bytes and can branch off from a shared beginning.
class SnssWriter {
 public:
  explicit SnssWriter(std::int32_t version = 3) {
    bytes_ = "SNSS";
    int32(bytes_, version);
  }

  // The window comes first here, while the other commands about a tab start with the tab's id.
  SnssWriter& tab_window(std::int32_t window, std::int32_t tab) { return fixed(0, {window, tab}); }
  SnssWriter& tab_index(std::int32_t tab, std::int32_t index) { return fixed(2, {tab, index}); }
  SnssWriter& selected_navigation(std::int32_t tab, std::int32_t index) {
    return fixed(7, {tab, index});
  }
  SnssWriter& tab_closed(std::int32_t tab) { return closed(16, tab); }
  SnssWriter& window_closed(std::int32_t window) { return closed(17, window); }
  SnssWriter& pruned(std::int32_t tab, std::int32_t start, std::int32_t count) {
    return fixed(24, {tab, start, count});
  }
  SnssWriter& navigation(std::int32_t tab, std::int32_t index, std::string_view url,
                         std::u16string_view title) {
    std::string fields;
    int32(fields, tab);
    int32(fields, index);
    int32(fields, static_cast<std::int32_t>(url.size()));
    fields.append(url);
    pad(fields);
    // Counted in UTF-16 units, not bytes, so a surrogate pair counts as 2.
    int32(fields, static_cast<std::int32_t>(title.size()));
    for (char16_t unit : title) {
      fields.push_back(static_cast<char>(unit & 0xFF));
      fields.push_back(static_cast<char>(unit >> 8));
    }
    pad(fields);
    int32(fields, 0);  // page state: empty
    int32(fields, 0);  // transition
    std::string payload;
    int32(payload, static_cast<std::int32_t>(fields.size()));
    payload += fields;
    return record(6, payload);
  }
  SnssWriter& record(std::uint8_t id, std::string_view payload) {
    // The size includes the id byte, so an empty payload gives 1 and never the 0 that ends a
    // stream. It is written in two bytes, which limits a payload to 65,534 bytes.
    const std::size_t size = payload.size() + 1;
    bytes_.push_back(static_cast<char>(size & 0xFF));
    bytes_.push_back(static_cast<char>(size >> 8));
    bytes_.push_back(static_cast<char>(id));
    bytes_.append(payload);
    return *this;
  }
  // Adds no size or id, so tests can write what record cannot, such as a size of 0.
  SnssWriter& raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
  }

  const std::string& bytes() const { return bytes_; }

 private:
  static void int32(std::string& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
  }
  // Pads by the length of the whole string, which fits the single field because everything before
  // it is already a multiple of 4.
  static void pad(std::string& out) {
    while (out.size() % 4 != 0) out.push_back('\0');
  }
  SnssWriter& fixed(std::uint8_t id, std::initializer_list<std::int32_t> values) {
    std::string payload;
    for (auto value : values) int32(payload, value);
    return record(id, payload);
  }
  SnssWriter& closed(std::uint8_t id, std::int32_t value) {
    std::string payload;
    // The reader takes only this first value of a close command and ignores the rest.
    int32(payload, value);
    int32(payload, 0);
    int32(payload, 1);
    int32(payload, 0);
    return record(id, payload);
  }

  std::string bytes_;
};

}  // namespace quillmar::tab_host::testing
