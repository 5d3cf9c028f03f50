// The two orders of application lists: by lower-cased name (Unicode case rules), then, for the
// catalogue, by path; both compared as bytes. Stable: equal keys keep their order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "discovery/installed_application.h"

namespace quillmar::discovery {

std::string lower_case(std::string_view text);

void sort_by_name(std::vector<InstalledApplication>& applications);
void sort_by_name_and_path(std::vector<InstalledApplication>& applications);

}  // namespace quillmar::discovery
