/*
 * Finds out whether layouts work by taking a real snapshot on a blocking worker. A failed snapshot
 * is still a successful answer, with available false and the reason; a null system is answered
 * without a worker.
 */
#include "window_layouts/window_layout_support.h"

namespace quillmar::window_layouts {
namespace {

OrderedJson unavailable(const std::string& reason) {
  return OrderedJson{{"available", false}, {"system", nullptr}, {"reason", reason}};
}

}  // namespace

Result<OrderedJson> window_layout_support(runtime::Runtime& runtime, WindowSystem* system) {
  if (system == nullptr) return unavailable(kNoWindowSystem);
  return runtime.blocking([system] {
    auto snapshot = system->snapshot();
    if (!snapshot.ok()) return unavailable(snapshot.error());
    return OrderedJson{{"available", true}, {"system", snapshot->system}, {"reason", nullptr}};
  });
}

}  // namespace quillmar::window_layouts
