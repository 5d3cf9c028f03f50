// Release: the release record the maker's update service serves, read strictly: both keys
// required, a key given twice refused, other keys dropped. UpdateCheck: the answer of
// `check_app_updates`. Plain values; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::updates {

// Largest release record read, in bytes.
inline constexpr std::size_t kMaxReleaseBytes = 65536;
inline constexpr char kInvalidRelease[] = "Invalid release information";

struct Release {
  std::string version;
  std::vector<std::string> notes;
};

struct UpdateCheck {
  std::string current_version;
  Release release;
};

// Reads a response body as a Release: three dot-separated parts of 1 to 8 ASCII digits, at most 30
// notes of at most 2,000 bytes each. The version text is kept as given. Fails with
// kInvalidRelease.
[[nodiscard]] Result<Release> parse_release(std::string_view body);

// {"version", "notes"} and {"currentVersion", "release"}, in that order.
OrderedJson to_json(const Release& release);
OrderedJson to_json(const UpdateCheck& check);

}  // namespace quillmar::updates
