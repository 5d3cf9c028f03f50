// What the discovery commands (discover_applications, detect_running_applications) are handed:
// the runtime for their blocking search, the platform's running applications and the catalogue
// in which they record what they found. All outlive the call.
#pragma once

#include "discovery/application_catalog.h"
#include "discovery/running_applications.h"
#include "runtime/runtime.h"

namespace quillmar::discovery {

struct DiscoveryServices {
  runtime::Runtime& runtime;
  RunningApplicationSource& running_source;
  ApplicationCatalog& catalog;
};

}  // namespace quillmar::discovery
