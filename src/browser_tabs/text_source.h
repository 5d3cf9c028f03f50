// A text read in pieces, front to back, by a reader that holds on to only a few bytes of what it
// has seen: the seam between the session's decoder and the JSON reader on top of it.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillmar::browser_tabs {

class TextSource {
 public:
  // The most bytes a reader may keep readable across a call of more().
  static constexpr std::size_t kMaxKept = 64;

  virtual ~TextSource() = default;

  // Makes the bytes after `end` readable. The bytes in [cursor, end), fewer than kMaxKept, stay
  // readable, possibly moved: both pointers are set anew to where they now are, `end` past the new
  // bytes. False, the pointers left as they were, when there are none: at the end of the text, or
  // when the text could not be read (failed()).
  virtual bool more(const char*& cursor, const char*& end) = 0;
  virtual bool failed() const = 0;
};

// A text already whole in memory: given at once, and nothing after it.
class WholeText final : public TextSource {
 public:
  explicit WholeText(std::string_view text) : text_(text) {}
  std::string_view text() const { return text_; }
  bool more(const char*& cursor, const char*& end) override {
    if (given_) return false;
    given_ = true;
    cursor = text_.data();
    end = text_.data() + text_.size();
    return !text_.empty();
  }
  bool failed() const override { return false; }

 private:
  std::string_view text_;
  bool given_ = false;
};

}  // namespace quillmar::browser_tabs
