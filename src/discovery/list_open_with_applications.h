// The command `list_open_with_applications`: the installed applications a folder or a website can
// be opened with, from the discovered catalogue (discovering first when nothing has been found
// in this process yet): for "folder", desktop entries whose MimeType includes inode/directory and
// terminal emulators; for "website", entries that handle x-scheme-handler/https. Sorted by name;
// each {"name", "path", "bundleId", "terminal"}. Called from command tasks.
#pragma once

#include <string>
#include <vector>

#include "discovery/discovery_services.h"
#include "discovery/installed_application.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::discovery {

struct ListOpenWithParams {
  std::string kind;  // "folder" or "website"
};

// The choices for `kind` among `applications`, sorted by name; an unknown kind is an error.
[[nodiscard]] Result<OrderedJson> open_with_choices(const std::string& kind,
                                                    std::vector<InstalledApplication> applications);

[[nodiscard]] Result<OrderedJson> list_open_with_applications(const ListOpenWithParams& params,
                                                              const DiscoveryServices& services);

}  // namespace quillmar::discovery
