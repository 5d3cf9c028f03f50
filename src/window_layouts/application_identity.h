// ApplicationIdentity: how the windows of one application entry of a workspace are recognised:
// the names its windows carry (the desktop entry's StartupWMClass, the desktop file ID or bundle
// ID, the entry's name), compared with a window's class and instance without regard to case.
// Read from the stored workspace and the installed desktop entries only; a window layout may add
// the class and instance it saved for arranging (never for closing). File reading; any thread.
#pragma once

#include <string>
#include <vector>

#include "support/json.h"
#include "window_layouts/window_snapshot.h"

namespace quillmar::window_layouts {

struct ApplicationIdentity {
  std::string resource_id;                // the application entry's id
  std::string name;                       // its name, for notes and labels
  std::vector<std::string> window_names;  // lower case

  bool carries_name_of(const WindowInfo& window) const;
};

// One identity per application entry of `workspace`, in list order (entries that cannot be read
// give an identity that matches no window).
std::vector<ApplicationIdentity> identify_applications(const Json& workspace);

// `identity` with `window_class` and `instance` (as a layout saved them) among its names.
void add_window_names(ApplicationIdentity& identity, const std::string& window_class,
                      const std::string& instance);

}  // namespace quillmar::window_layouts
