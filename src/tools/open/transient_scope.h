// Gives each application that quillmar-open starts a systemd transient scope of its own, named as
// desktops name them (app-<desktop file ID>-<random>.scope), so that the desktop and Quillmar's
// own detection attribute it to its entry rather than to whoever started it. Asked of the user's
// service manager over the session bus; where none answers, the application stays where it was
// started. Main thread of quillmar-open.
#pragma once

#include <gio/gdesktopappinfo.h>

#include <string>

namespace quillmar::tools {

// The scope's unit name for the desktop file ID `desktop_id` (with or without ".desktop") and a
// random part: the ID escaped as systemd escapes unit names ("-" becomes "\x2d").
std::string application_scope_name(const std::string& desktop_id, const std::string& random);

// A GDesktopAppLaunchCallback: moves the just started `pid` into a new scope of the entry's own.
void start_in_application_scope(GDesktopAppInfo* application, GPid pid, gpointer);

}  // namespace quillmar::tools
