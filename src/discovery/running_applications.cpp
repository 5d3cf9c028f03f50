/*
 * Turns the platform's list into sorted entries: each application is filtered, resolved to its
 * location, deduplicated by that location and then read from disk.
 */
#include "discovery/running_applications.h"

#include <set>

#include "discovery/name_order.h"
#include "discovery/read_bundle.h"

namespace quillmar::discovery {

DiscoveryResult running(RunningApplicationSource& source) {
  DiscoveryResult result;
  std::set<std::string> seen;
  for (const auto& application : source.list()) {
    if (application.terminated || !application.regular) continue;
    // An absent bundle_id compares unequal, so such applications stay in.
    if (application.bundle_id == kOwnBundleId) continue;
    if (!application.bundle_path) {
      result.warnings.emplace_back("A running application did not expose its bundle location.");
      continue;
    }
    if (application.bundle_path->empty()) continue;
    const auto location = application_location(*application.bundle_path);
    if (!location) {
      result.warnings.emplace_back("A running application bundle could not be accessed.");
      continue;
    }
    // Recorded before reading, so an unreadable bundle listed twice warns once.
    if (!seen.insert(*location).second) continue;
    auto entry = read_bundle(*location);
    if (!entry) {
      result.warnings.emplace_back(
          "A running application did not expose readable bundle metadata.");
      continue;
    }
    // Must precede the sort, which then orders by the shown name.
    if (application.localized_name) entry->name = *application.localized_name;
    result.applications.push_back(std::move(*entry));
  }
  sort_by_name(result.applications);
  return result;
}

}  // namespace quillmar::discovery
