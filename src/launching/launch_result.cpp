#include "launching/launch_result.h"

namespace quillmar::launching {

Json to_json(const LaunchResult& result) {
  return Json{{"resource", result.resource},
              {"error", result.error ? Json(*result.error) : Json()}};
}

Json to_json(const std::vector<LaunchResult>& results) {
  Json out = Json::array();
  for (const auto& result : results) out.push_back(to_json(result));
  return out;
}

}  // namespace quillmar::launching
