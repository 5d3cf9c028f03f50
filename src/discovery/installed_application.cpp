/*
 * Builds the JSON forms of found applications: a missing bundle id becomes null so its key stays
 * present, and a discovery result holds the form of each application, in list order, beside the
 * warnings.
 */
#include "discovery/installed_application.h"

namespace quillmar::discovery {

OrderedJson to_json(const InstalledApplication& application) {
  return OrderedJson{
      {"id", application.id},
      {"name", application.name},
      {"bundleId", application.bundle_id ? OrderedJson(*application.bundle_id) : OrderedJson()},
      {"path", application.path}};
}

OrderedJson to_json(const DiscoveryResult& result) {
  OrderedJson applications = OrderedJson::array();
  for (const auto& application : result.applications) applications.push_back(to_json(application));
  return OrderedJson{{"applications", std::move(applications)}, {"warnings", result.warnings}};
}

}  // namespace quillmar::discovery
