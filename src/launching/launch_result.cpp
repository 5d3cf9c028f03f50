/*
 * Turns launch outcomes into ordered JSON, the list form calling the single form for each element.
 */
#include "launching/launch_result.h"

namespace quillmar::launching {

OrderedJson to_json(const LaunchResult& result) {
  // A default OrderedJson is null, so success still writes the error key.
  OrderedJson out{{"resource", result.resource},
                  {"error", result.error ? OrderedJson(*result.error) : OrderedJson()}};
  if (result.note) out["note"] = *result.note;
  return out;
}

OrderedJson to_json(const std::vector<LaunchResult>& results) {
  OrderedJson out = OrderedJson::array();
  for (const auto& result : results) out.push_back(to_json(result));
  return out;
}

}  // namespace quillmar::launching
