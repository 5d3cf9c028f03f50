// The rights of the page besides the backend's commands: the event channel, the deep-link query,
// read-only application and window queries. Every other request from the page is refused with a
// message that says so. Pure data; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmar::shell {

enum class PageRight {
  kInvoke,
  kEventListen,
  kEventUnlisten,
  kEventEmit,
  kDeepLinkGetCurrent,
  kAppName,
  kAppVersion,
  kAppIdentifier,
  kWindowInnerSize,
};

// The right a request names, or nullopt when the page does not have it.
std::optional<PageRight> find_page_right(std::string_view name);

// The message a refused request is answered with.
std::string refusal_message(std::string_view name);

}  // namespace quillmar::shell
