// StrictObject: reads one JSON object of outside input member by member, with bounds, and refuses
// members nobody asked for. The first fault wins and is kept as "WHERE.KEY: what is wrong"; later
// reads then return neutral values, so a reader reads every member and asks `finish` once.
// Not thread-safe; lives for one read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::window_layouts::internal {

inline constexpr std::size_t kMaxTextBytes = 512;

class StrictObject {
 public:
  // `where` names the object in messages ("windowLayout.windows[2]").
  StrictObject(const Json& value, std::string where);

  std::string text(std::string_view key, std::size_t max_bytes = kMaxTextBytes);
  std::optional<std::string> optional_text(std::string_view key,
                                           std::size_t max_bytes = kMaxTextBytes);
  std::int64_t integer(std::string_view key, std::int64_t min, std::int64_t max);
  std::optional<std::int64_t> optional_integer(std::string_view key, std::int64_t min,
                                               std::int64_t max);
  bool boolean(std::string_view key);
  // An array of at most `max_items` (an empty one when it is faulty).
  const Json& array(std::string_view key, std::size_t max_items);
  const Json& object(std::string_view key);

  // Records a fault found by the caller about `key`, unless one is already kept.
  void fail(std::string_view key, std::string_view what);
  // A path for an object member: "WHERE.KEY".
  std::string path(std::string_view key) const;
  // A path for an item of an array member: "WHERE.KEY[INDEX]".
  std::string item(std::string_view key, std::size_t index) const;
  bool failed() const { return error_.has_value(); }
  // Keeps the first fault of a nested reader as it stands, unless one is already kept.
  void adopt(const Status& nested);
  // The first fault, or a member that was never asked for.
  [[nodiscard]] Status finish();

 private:
  const Json* member(std::string_view key, bool optional);
  bool absent(std::string_view key) const;

  const Json& value_;
  std::string where_;
  std::set<std::string, std::less<>> read_;
  std::optional<std::string> error_;
};

// Reads every item of the array member `key` (at most `max_items`) with `read`, which names the
// item in its messages by the path it is given; stops at the first fault.
template <class T>
std::vector<T> read_items(StrictObject& object, const char* key, std::size_t max_items,
                          T (*read)(const Json&, std::string, Status&)) {
  std::vector<T> items;
  const Json& array = object.array(key, max_items);
  for (std::size_t i = 0; i < array.size() && !object.failed(); ++i) {
    Status status;
    items.push_back(read(array[i], object.item(key, i), status));
    object.adopt(status);
  }
  return items;
}

}  // namespace quillmar::window_layouts::internal
