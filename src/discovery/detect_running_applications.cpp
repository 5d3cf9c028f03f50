/*
 * Searches through the runtime, records the applications in the catalogue and only then converts
 * the result to JSON, returning the first error met on the way.
 */
#include "discovery/detect_running_applications.h"

#include "discovery/discover.h"

namespace quillmar::discovery {

Result<OrderedJson> detect_running_applications(const DiscoveryServices& services) {
  auto found = services.runtime.blocking([&] { return running(services.running_source); });
  if (!found.ok()) return found.take_error();
  if (auto recorded = services.catalog.add_missing(found->applications); !recorded.ok()) {
    return recorded.take_error();
  }
  return to_json(*found);
}

}  // namespace quillmar::discovery
