// The command `detect_running_applications`: finds the running applications on a blocking
// worker, adds those the catalogue lacks to it and answers the DiscoveryResult as JSON. Called
// from command tasks.
#pragma once

#include "discovery/discovery_services.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::discovery {

[[nodiscard]] Result<OrderedJson> detect_running_applications(const DiscoveryServices& services);

}  // namespace quillmar::discovery
