/*
 * Runs the update fetch on a blocking worker and turns it into JSON; the outer result covers the
 * worker call, the inner one the fetch itself.
 */
#include "updates/check_app_updates.h"

#include "support/build_info.h"

namespace quillmar::updates {

Result<OrderedJson> check_app_updates(runtime::Runtime& runtime, const UpdateService& service) {
  const std::string current_version = build_info::kVersion;
  // The captures are references to this frame, so blocking() must not return while the worker
  // still uses them.
  auto fetched = runtime.blocking(
      [&service, &current_version] { return fetch_update_check(service, current_version); });
  if (!fetched.ok()) return Error{"Update check interrupted"};
  if (!fetched->ok()) return fetched->take_error();
  return to_json(fetched->value());
}

}  // namespace quillmar::updates
