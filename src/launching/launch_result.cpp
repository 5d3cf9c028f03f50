#include "launching/launch_result.h"

namespace quillmar::launching {

OrderedJson to_json(const LaunchResult& result) {
  return OrderedJson{{"resource", result.resource},
                     {"error", result.error ? OrderedJson(*result.error) : OrderedJson()}};
}

OrderedJson to_json(const std::vector<LaunchResult>& results) {
  OrderedJson out = OrderedJson::array();
  for (const auto& result : results) out.push_back(to_json(result));
  return out;
}

}  // namespace quillmar::launching
