// Where a navigation of the view goes: our own page stays in the view; an address the user
// clicked, on the web (http, https) or to mail (mailto), goes to the system's opener; anything
// else (other schemes, navigations a script started without a click) is dropped.
#pragma once

#include <string_view>

namespace quillmar::shell {

enum class NavigationTarget { kView, kSystemOpener, kDropped };

// `page_origin`: our page's origin ("quillmar-app://localhost"); `user_gesture`: the navigation
// comes from a click (or key press) of the user.
NavigationTarget navigation_target(std::string_view uri, std::string_view page_origin,
                                   bool user_gesture);

}  // namespace quillmar::shell
