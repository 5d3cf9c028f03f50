#include "discovery/running_applications.h"

#include <set>
#include <system_error>

#include "discovery/name_order.h"
#include "discovery/read_bundle.h"

namespace quillmar::discovery {
namespace {

namespace fs = std::filesystem;

}  // namespace

DiscoveryResult running(RunningApplicationSource& source) {
  DiscoveryResult result;
  std::set<std::string> seen;
  for (const auto& application : source.list()) {
    if (application.terminated || !application.regular) continue;
    if (application.bundle_id == kOwnBundleId) continue;
    if (!application.bundle_path) {
      result.warnings.emplace_back("A running application did not expose its bundle location.");
      continue;
    }
    if (application.bundle_path->empty()) continue;
    std::error_code error;
    const fs::path canonical = fs::canonical(*application.bundle_path, error);
    if (error) {
      result.warnings.emplace_back("A running application bundle could not be accessed.");
      continue;
    }
    if (!seen.insert(canonical.string()).second) continue;
    auto entry = read_bundle(canonical);
    if (!entry) {
      result.warnings.emplace_back(
          "A running application did not expose readable bundle metadata.");
      continue;
    }
    if (application.localized_name) entry->name = *application.localized_name;
    result.applications.push_back(std::move(*entry));
  }
  sort_by_name(result.applications);
  return result;
}

}  // namespace quillmar::discovery
