// The command `application_icon`: the icon of an application that discovery has recorded in the
// catalogue, looked up by its `id` and rendered through the shared icon cache on a blocking
// worker. The catalogue's lock is released before any rendering. Called from command tasks.
#pragma once

#include <string>

#include "discovery/application_catalog.h"
#include "discovery/icon_cache.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::discovery {

struct ApplicationIconParams {
  std::string id;  // the application's path, as discovery reported it
};

[[nodiscard]] Result<OrderedJson> application_icon(const ApplicationIconParams& params,
                                                   runtime::Runtime& runtime,
                                                   ApplicationCatalog& catalog, IconCache& icons);

}  // namespace quillmar::discovery
