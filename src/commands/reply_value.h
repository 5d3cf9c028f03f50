// ReplyValue: a command's result on its way into the reply, either a JSON value or, when the
// command already holds it, the value's compact text (the listing copies stored workspaces into
// its reply as they are, without reading them into values). Either way the reply's text is
// json::write_compact of the value. Plain data; any thread.
#pragma once

#include <string>
#include <variant>

#include "support/json.h"

namespace quillmar::commands {

class ReplyValue {
 public:
  // Most commands answer with a value.
  ReplyValue(OrderedJson value) : content_(std::move(value)) {}
  // `compact_text` must be exactly json::write_compact of the value it stands for.
  static ReplyValue written(std::string compact_text);

  // The reply's text.
  std::string text() const&;
  std::string text() &&;
  // The value, read back from the text when the result was written.
  OrderedJson value() const;

 private:
  struct Written {
    std::string text;
  };
  explicit ReplyValue(Written written) : content_(std::move(written)) {}

  std::variant<OrderedJson, Written> content_;
};

}  // namespace quillmar::commands
