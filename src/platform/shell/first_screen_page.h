// The start page with a remembered first screen in it: the markup goes into the page's root, so
// that the engine paints the list before any script runs, and the page's module script is loaded
// by /first-screen.js only after that paint (it is fetched ahead with a module preload). The page
// script then replaces the markup with the live page. Plain text work; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmar::shell {

// The script served with a first screen, a file of the built page (ui/public).
inline constexpr std::string_view kFirstScreenScript = "/first-screen.js";

// `index_html` with `markup` (already checked, session/first_screen_markup.h) inside
// <div id="root" data-first-screen>, and its module script started by kFirstScreenScript; nothing
// when the page does not have the one root and the one module script this expects.
std::optional<std::string> page_with_first_screen(std::string_view index_html,
                                                  std::string_view markup);

}  // namespace quillmar::shell
