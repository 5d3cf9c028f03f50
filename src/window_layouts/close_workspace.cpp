/*
 * Asks the windows of a stored workspace's applications to close and reports which applications
 * went and which windows stayed. The stored workspace gives the identities; on a blocking worker
 * the snapshot is matched against them, the matching ids go to request_close, and report turns the
 * answer back into names and titles through the owned map.
 */
#include "window_layouts/close_workspace.h"

#include <algorithm>
#include <map>

#include "window_layouts/application_identity.h"
#include "window_layouts/stored_workspace.h"
#include "window_layouts/window_layout_support.h"
#include "window_layouts/window_matching.h"

namespace quillmar::window_layouts {
namespace {

// Kept from the snapshot by window id, since report finds a window's owner and title through its
// id.
struct OwnedWindow {
  std::size_t owner;  // index into the identities
  std::string title;
};

// A null note becomes JSON null, so the key is present either way.
OrderedJson reply(OrderedJson closed, OrderedJson still_open, const char* note) {
  return OrderedJson{{"closed", std::move(closed)},
                     {"stillOpen", std::move(still_open)},
                     {"note", note != nullptr ? OrderedJson(note) : OrderedJson()}};
}

// The outcome in the applications' list order: an application whose every window went is closed;
// each window that stayed is listed with its title.
OrderedJson report(const std::vector<ApplicationIdentity>& identities,
                   const std::map<std::string, OwnedWindow>& owned, const CloseReply& closed) {
  std::vector<bool> has_closed(identities.size(), false);
  std::vector<bool> has_open(identities.size(), false);
  for (const auto& id : closed.closed) {
    if (const auto found = owned.find(id); found != owned.end())
      has_closed[found->second.owner] = true;
  }
  OrderedJson still_open = OrderedJson::array();
  for (const auto& id : closed.still_open) {
    const auto found = owned.find(id);
    if (found == owned.end()) continue;
    has_open[found->second.owner] = true;
    still_open.push_back(
        {{"resource", identities[found->second.owner].name}, {"title", found->second.title}});
  }
  OrderedJson closed_names = OrderedJson::array();
  for (std::size_t i = 0; i < identities.size(); ++i) {
    // An application with one window closed and one left open is not listed as closed; one that
    // had no window appears in neither list.
    if (has_closed[i] && !has_open[i]) closed_names.push_back(identities[i].name);
  }
  return reply(std::move(closed_names), std::move(still_open), nullptr);
}

}  // namespace

Result<OrderedJson> close_workspace(const CloseParams& params, runtime::Runtime& runtime,
                                    const workspace_access::DatabaseRegistry& databases,
                                    WindowSystem* system, std::chrono::seconds wait) {
  if (system == nullptr) return Error{kNoWindowSystem};
  auto workspace = load_stored_workspace(databases, params.workspace_id);
  if (!workspace.ok()) return workspace.take_error();
  const auto identities = identify_applications(*workspace);
  // The lambda borrows locals by reference; they stay alive because its result is awaited here.
  auto outcome = runtime.blocking([&]() -> Result<OrderedJson> {
    auto snapshot = system->snapshot();
    if (!snapshot.ok()) return snapshot.take_error();
    std::map<std::string, OwnedWindow> owned;
    std::vector<std::string> ids;
    for (const auto& window : snapshot->windows) {
      const auto* owner = owner_by_name(window, identities);
      if (owner == nullptr) continue;
      // owner points into identities, so its distance from the start is the index; identities must
      // not change in between.
      const auto index = static_cast<std::size_t>(owner - identities.data());
      owned.emplace(window.id, OwnedWindow{index, window.title});
      ids.push_back(window.id);
    }
    // With nothing matched, no close request is sent.
    if (ids.empty()) return reply(OrderedJson::array(), OrderedJson::array(), kNoWindowsToClose);
    auto closed = system->request_close(ids, wait);
    if (!closed.ok()) return closed.take_error();
    return report(identities, owned, *closed);
  });
  // This covers a failure of the blocking call; the lambda's own errors travel inside the value
  // and are returned by the next line.
  if (!outcome.ok()) return outcome.take_error();
  return std::move(outcome).value();
}

}  // namespace quillmar::window_layouts
