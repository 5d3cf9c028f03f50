/*
 * Grants a request by looking up its exact name in a fixed table, and words the refusal for a name
 * that is turned down.
 */
#include "platform/shell/page_rights.h"

#include <array>
#include <utility>

namespace quillmar::shell {
namespace {

// The count must match the rows: a larger one would add a value-initialized pair, whose empty name
// would grant kInvoke to a request named "".
constexpr std::array<std::pair<std::string_view, PageRight>, 9> kRights = {{
    {"invoke", PageRight::kInvoke},
    {"event.listen", PageRight::kEventListen},
    {"event.unlisten", PageRight::kEventUnlisten},
    {"event.emit", PageRight::kEventEmit},
    {"deep_link.get_current", PageRight::kDeepLinkGetCurrent},
    {"app.name", PageRight::kAppName},
    {"app.version", PageRight::kAppVersion},
    {"app.identifier", PageRight::kAppIdentifier},
    {"window.inner_size", PageRight::kWindowInnerSize},
}};

}  // namespace

std::optional<PageRight> find_page_right(std::string_view name) {
  for (const auto& [right_name, right] : kRights) {
    if (right_name == name) return right;
  }
  return std::nullopt;
}

std::string refusal_message(std::string_view name) {
  // The prefix picks only the wording. The table is not consulted here, so even window.inner_size
  // would get this text.
  if (name.starts_with("window.")) {
    return "The page cannot change Quillmar's window: " + std::string(name) + " is not allowed.";
  }
  return "The page is not allowed to use " + std::string(name) + ".";
}

}  // namespace quillmar::shell
