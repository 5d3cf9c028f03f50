// The walk over a Firefox session document, fed the JSON text directly: any bytes either read as
// tabs that all have a current address and window position, or fail with one of the walk's
// messages; and the walk reads the same from the text cut into pieces of a few bytes as from the
// whole text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "browser_tabs/filter_tabs.h"
#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/session_read.h"
#include "browser_tabs/session_walk.h"

namespace browser_tabs = quillmar::browser_tabs;

namespace {

// The text in pieces of 1 to 7 bytes, each piece and the bytes kept from the last in a fresh
// allocation, so that a pointer held across a call shows up.
class PiecesOfText final : public browser_tabs::TextSource {
 public:
  explicit PiecesOfText(std::string_view text) : text_(text) {}
  bool more(const char*& cursor, const char*& end) override {
    if (at_ == text_.size()) return false;
    const auto kept = static_cast<std::size_t>(end - cursor);
    if (kept >= kMaxKept) std::abort();
    const std::size_t piece = std::min<std::size_t>(1 + pieces_++ % 7, text_.size() - at_);
    auto next = std::make_unique<char[]>(kept + piece);
    if (kept > 0) std::memcpy(next.get(), cursor, kept);
    std::memcpy(next.get() + kept, text_.data() + at_, piece);
    at_ += piece;
    buffer_ = std::move(next);
    cursor = buffer_.get();
    end = buffer_.get() + kept + piece;
    return true;
  }
  bool failed() const override { return false; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t pieces_ = 0;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto tabs = browser_tabs::read_session_text(text);
  if (!tabs.ok()) {
    if (tabs.error() != browser_tabs::kUnreadableSession &&
        tabs.error() != browser_tabs::kTooLarge) {
      std::abort();
    }
  } else {
    for (const auto& tab : tabs->tabs) {
      if (tab.window_index == 0 || tab.title.empty() || tab.browser_id != "org.mozilla.firefox" ||
          !browser_tabs::is_plain_web_address(tab.url)) {
        std::abort();
      }
    }
  }

  browser_tabs::WholeText whole(text);
  PiecesOfText pieces(text);
  const auto from_whole = browser_tabs::walk_session(whole, size);
  const auto from_pieces = browser_tabs::walk_session(pieces, size);
  if (from_whole.ok() != from_pieces.ok() ||
      (from_whole.ok() ? *from_whole != *from_pieces : from_whole.error() != from_pieces.error())) {
    std::abort();
  }
  return 0;
}
