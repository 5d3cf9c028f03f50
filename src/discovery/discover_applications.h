// The command `discover_applications`: scans the application folders and the running
// applications on a blocking worker, replaces the catalogue's list with what it found and answers
// the DiscoveryResult as JSON. Called from command tasks.
#pragma once

#include "discovery/discovery_services.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::discovery {

[[nodiscard]] Result<OrderedJson> discover_applications(const DiscoveryServices& services);

}  // namespace quillmar::discovery
