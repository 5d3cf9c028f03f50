// The `check_app_updates` command: the running program's version and the release the maker
// offers now. The fetch runs on a blocking worker, which the calling task awaits.
#pragma once

#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"
#include "updates/fetch_release.h"

namespace quillmar::updates {

[[nodiscard]] Result<OrderedJson> check_app_updates(runtime::Runtime& runtime,
                                                    const UpdateService& service);

}  // namespace quillmar::updates
