// quillmar-windows's outside input: the arrange plan read from standard input, and the text other
// programs put in their window properties. An accepted plan must keep every bound; cleaned text
// must be valid UTF-8 within its byte limit and free of control characters.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "support/text.h"
#include "support/utf8.h"
#include "tools/windows/window_snapshot.h"

namespace tools = quillmar::tools;

namespace {

bool within_bounds(const tools::PlannedWindow& window) {
  const auto& placement = window.placement;
  const auto& frame = placement.frame;
  return tools::is_window_id(window.id) && placement.desktop >= tools::kAllDesktops &&
         placement.desktop < tools::kMaxDesktops && frame.x >= tools::kMinCoordinate &&
         frame.x <= tools::kMaxCoordinate && frame.y >= tools::kMinCoordinate &&
         frame.y <= tools::kMaxCoordinate && frame.width >= 1 && frame.width <= tools::kMaxExtent &&
         frame.height >= 1 && frame.height <= tools::kMaxExtent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string cleaned = tools::outside_text(text);
  if (cleaned.size() > tools::kMaxTextBytes || !quillmar::utf8::is_valid(cleaned) ||
      quillmar::text::has_control_character(cleaned)) {
    std::abort();
  }

  const auto plan = tools::parse_arrange_plan(text);
  if (!plan.ok()) return 0;
  if (plan->windows.size() > tools::kMaxWindows) std::abort();
  if (plan->desktops && (*plan->desktops < 1 || *plan->desktops > tools::kMaxDesktops))
    std::abort();
  std::set<std::string> ids;
  for (const auto& window : plan->windows) {
    if (!within_bounds(window) || !ids.insert(window.id).second) std::abort();
  }
  return 0;
}
