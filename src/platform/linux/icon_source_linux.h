// LinuxIconSource: the picture the desktop shows for a path: a desktop entry's `Icon` (a theme
// name or a file), an `.app` bundle's icon file (CFBundleIconFile, ICNS or any format
// gdk-pixbuf reads), and otherwise GIO's icon for the file's content type (folders included;
// a generic file icon for paths that do not exist). Theme names are looked up in the icon themes
// of the XDG data folders without GTK, so it works without a display. Not thread-safe: the icon
// cache calls it under its lock.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "discovery/icon_source.h"

namespace quillmar::platform_linux {

class LinuxIconSource final : public discovery::IconSource {
 public:
  discovery::CairoSurface picture_for(const std::string& path) override;

 private:
  struct ThemeFolder {
    std::string path;
    int size = 0;
    bool scalable = false;
  };
  // A theme's icon folders in every data folder, best first for a 128-pixel icon.
  const std::vector<ThemeFolder>& theme_folders(const std::string& theme);
  std::string find_themed(const std::vector<std::string>& names);

  std::map<std::string, std::vector<ThemeFolder>> themes_;
};

}  // namespace quillmar::platform_linux
