// Helpers that build application fixtures on disk: .app bundles with an XML or binary Info.plist
// and freedesktop desktop entries.
#pragma once

#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "discovery/installed_application.h"

namespace quillmar::discovery {

inline void PrintTo(const InstalledApplication& application, std::ostream* out) {
  *out << to_json(application).dump();
}

}  // namespace quillmar::discovery

namespace quillmar::discovery::testing {

namespace fs = std::filesystem;

// Writes `bundle`/Contents/Info.plist with these string keys, as XML.
inline void make_bundle(const fs::path& bundle,
                        const std::vector<std::pair<std::string, std::string>>& keys) {
  fs::create_directories(bundle / "Contents");
  std::ofstream plist(bundle / "Contents" / "Info.plist");
  plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
  for (const auto& [key, value] : keys) {
    plist << "<key>" << key << "</key>" << value << "\n";
  }
  plist << "</dict></plist>\n";
}

// The same as make_bundle with a binary property list holding string values.
inline void make_binary_bundle(const fs::path& bundle,
                               const std::vector<std::pair<std::string, std::string>>& keys) {
  plist_t root = plist_new_dict();
  for (const auto& [key, value] : keys) {
    plist_dict_set_item(root, key.c_str(), plist_new_string(value.c_str()));
  }
  char* data = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &data, &length);
  fs::create_directories(bundle / "Contents");
  std::ofstream(bundle / "Contents" / "Info.plist", std::ios::binary).write(data, length);
  std::free(data);
  plist_free(root);
}

inline void make_desktop_entry(const fs::path& file, const std::string& body) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "[Desktop Entry]\n" << body;
}

inline std::string string_value(const std::string& text) { return "<string>" + text + "</string>"; }

}  // namespace quillmar::discovery::testing
