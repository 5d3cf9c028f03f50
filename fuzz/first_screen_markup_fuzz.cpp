// The check of a remembered first screen's markup, which the shell reads from a file and puts
// into the page. Any bytes are walked without reading past them; what is accepted is within the
// size limit and UTF-8, and an accepted markup with a tag appended that carries a handler is
// refused (a tag the scanner reached cannot hide it).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/first_screen_markup.h"
#include "support/utf8.h"

namespace session = quillmar::session;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view markup(reinterpret_cast<const char*>(data), size);
  if (!session::check_first_screen_markup(markup).ok()) return 0;
  if (markup.size() > session::kMaxFirstScreenBytes || !quillmar::utf8::is_valid(markup)) {
    std::abort();
  }
  if (markup.size() + 32 <= session::kMaxFirstScreenBytes &&
      session::check_first_screen_markup(std::string(markup) + "<p onclick=x>").ok()) {
    std::abort();
  }
  return 0;
}
