// The commands `discover_applications` and `detect_running_applications`: each runs its search
// on a blocking worker, then records what it found in the ApplicationCatalog (the scan replaces
// the list, running applications are added to it) and answers the DiscoveryResult as JSON.
// Called from command tasks.
#pragma once

#include "discovery/application_catalog.h"
#include "discovery/running_applications.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::discovery {

struct DiscoveryServices {
  runtime::Runtime& runtime;
  RunningApplicationSource& running_source;
  ApplicationCatalog& catalog;
};

[[nodiscard]] Result<OrderedJson> discover_applications(const DiscoveryServices& services);
[[nodiscard]] Result<OrderedJson> detect_running_applications(const DiscoveryServices& services);

}  // namespace quillmar::discovery
