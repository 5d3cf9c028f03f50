// The stored form of a workspace: compact JSON, keys ascending, at most 1 MiB.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::workspace_access {

inline constexpr std::size_t kMaxPayloadBytes = 1'048'576;

// The payload text of `workspace`, or "Workspace is too large".
Result<std::string> write_payload(const Json& workspace);

// Reads stored payloads back, one parser kept for every payload of a listing. The value is what
// json::parse makes of the text, and so is the message of a payload that cannot be read; a text
// the fast parser refuses goes through json::parse itself.
class PayloadReader {
 public:
  PayloadReader();
  ~PayloadReader();
  PayloadReader(const PayloadReader&) = delete;
  PayloadReader& operator=(const PayloadReader&) = delete;

  Result<Json> read(std::string_view payload);

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
};

}  // namespace quillmar::workspace_access
