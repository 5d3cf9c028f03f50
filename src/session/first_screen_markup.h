// The check of a remembered first screen's markup: the inner HTML of the page's root as the page
// serialised it, which the shell later puts into the page before any script runs. The page's
// content security policy already keeps inline scripts and handlers inert; this refuses anything
// that could load, run or redirect on its own, wherever the markup came from. Any thread.
#pragma once

#include <cstddef>
#include <string_view>

#include "support/result.h"

namespace quillmar::session {

// The most markup remembered: a long list's first screen is far below it.
inline constexpr std::size_t kMaxFirstScreenBytes = 512u << 10;

// Fails with the reason when `markup` is larger than kMaxFirstScreenBytes, is not UTF-8, holds an
// element that loads or runs something (script, iframe, object, embed, base, meta, link, style,
// frame, form) or a raw-text element that would swallow the rest of the page, an event handler
// attribute (on…), or a javascript: address.
[[nodiscard]] Status check_first_screen_markup(std::string_view markup);

}  // namespace quillmar::session
