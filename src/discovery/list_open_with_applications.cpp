/*
 * Answers which installed applications can open a folder or a website. The command takes the
 * recorded catalogue, or discovers and records one, and hands it to a filter that sorts what is
 * left and writes it as JSON. The filter needs no services, so it can run on a list made by hand.
 */
#include "discovery/list_open_with_applications.h"

#include <algorithm>

#include "discovery/discover.h"
#include "discovery/name_order.h"

namespace quillmar::discovery {
namespace {

bool has(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool is_terminal(const InstalledApplication& application) {
  return has(application.categories, "TerminalEmulator");
}

// The catalogue as discovery left it, or a fresh discovery when none has run in this process.
Result<std::vector<InstalledApplication>> catalogue(const DiscoveryServices& services) {
  auto recorded = services.catalog.snapshot();
  if (!recorded.ok()) return recorded.take_error();
  // A recorded catalogue is used even when it is empty; only an absent one starts a discovery.
  if (*recorded) return std::move(**recorded);
  auto found = services.runtime.blocking([&] { return discover(services.running_source); });
  if (!found.ok()) return found.take_error();
  // Two results are nested: the outer tells whether the blocking task ran, the inner whether
  // discovery succeeded.
  if (!found->ok()) return found->take_error();
  std::vector<InstalledApplication> applications = found->value().applications;
  // Recording the list spares later calls the discovery; if it cannot be recorded, the command
  // fails.
  if (auto kept = services.catalog.replace(applications); !kept.ok()) return kept.take_error();
  return applications;
}

}  // namespace

Result<OrderedJson> open_with_choices(const std::string& kind,
                                      std::vector<InstalledApplication> applications) {
  if (kind != "folder" && kind != "website") {
    return Error{"The kind must be \"folder\" or \"website\""};
  }
  // The predicate says what to drop, so its tests are negated. A terminal stays for "folder" even
  // without inode/directory.
  std::erase_if(applications, [&](const InstalledApplication& application) {
    if (kind == "website") return !has(application.mime_types, "x-scheme-handler/https");
    return !has(application.mime_types, "inode/directory") && !is_terminal(application);
  });
  sort_by_name_and_path(applications);
  OrderedJson choices = OrderedJson::array();
  for (const auto& application : applications) {
    choices.push_back(OrderedJson{
        {"name", application.name},
        {"path", application.path},
        {"bundleId", application.bundle_id ? OrderedJson(*application.bundle_id) : OrderedJson()},
        {"terminal", is_terminal(application)}});
  }
  return choices;
}

Result<OrderedJson> list_open_with_applications(const ListOpenWithParams& params,
                                                const DiscoveryServices& services) {
  // An unknown kind is turned down before any discovery; passing it on with an empty list keeps
  // the error text in one place.
  if (params.kind != "folder" && params.kind != "website")
    return open_with_choices(params.kind, {});
  auto applications = catalogue(services);
  if (!applications.ok()) return applications.take_error();
  return open_with_choices(params.kind, std::move(applications).value());
}

}  // namespace quillmar::discovery
