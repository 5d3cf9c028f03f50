// InstalledApplication and DiscoveryResult: what discovery tells the user interface about the
// applications it found, with their JSON forms (keys in their documented order).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/json.h"

namespace quillmar::discovery {

struct InstalledApplication {
  std::string id;  // the same text as `path`: the entry's identity inside the catalogue
  std::string name;
  std::optional<std::string> bundle_id;
  std::string path;  // canonical absolute path of the .app bundle or the desktop entry
  // A desktop entry's MimeType and Categories lists, for choosing an Open With application; not
  // part of the JSON form.
  std::vector<std::string> mime_types = {};
  std::vector<std::string> categories = {};

  bool operator==(const InstalledApplication&) const = default;
};

struct DiscoveryResult {
  std::vector<InstalledApplication> applications;
  std::vector<std::string> warnings;  // in the order they arose
};

OrderedJson to_json(const InstalledApplication& application);
OrderedJson to_json(const DiscoveryResult& result);

}  // namespace quillmar::discovery
