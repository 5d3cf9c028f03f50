/*
 * Runs the full search through the runtime, hands the list to the catalogue and answers JSON only
 * once that has succeeded.
 */
#include "discovery/discover_applications.h"

#include "discovery/discover.h"

namespace quillmar::discovery {

Result<OrderedJson> discover_applications(const DiscoveryServices& services) {
  auto found = services.runtime.blocking([&] { return discover(services.running_source); });
  if (!found.ok()) return found.take_error();  // the runtime's text for a failed job
  // The outer result tells whether the job ran, this inner one whether the search itself
  // succeeded.
  if (!found->ok()) return found->take_error();
  const DiscoveryResult& result = found->value();
  if (auto recorded = services.catalog.replace(result.applications); !recorded.ok()) {
    return recorded.take_error();
  }
  return to_json(result);
}

}  // namespace quillmar::discovery
