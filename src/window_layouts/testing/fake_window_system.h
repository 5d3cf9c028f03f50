// FakeWindowSystem: a WindowSystem for tests. Each snapshot is the next scripted one (the last
// one repeats), or `unavailable` as the failure; plans and close requests are recorded and
// answered from `arrange_errors` and `refusing` (windows that stay open).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "window_layouts/window_system.h"

namespace quillmar::window_layouts::testing {

class FakeWindowSystem final : public WindowSystem {
 public:
  Result<Snapshot> snapshot() override {
    ++snapshots_taken;
    if (while_reading) while_reading();
    if (unavailable) return Error{*unavailable};
    if (snapshots.size() > 1) {
      Snapshot next = std::move(snapshots.front());
      snapshots.pop_front();
      return next;
    }
    return snapshots.front();
  }

  Result<std::vector<ArrangeOutcome>> arrange(const ArrangePlan& plan) override {
    plans.push_back(plan);
    if (arrange_failure) return Error{*arrange_failure};
    std::vector<ArrangeOutcome> outcomes;
    for (const auto& window : plan.windows) {
      const auto error = arrange_errors.find(window.id);
      outcomes.push_back({window.id, error == arrange_errors.end()
                                         ? std::nullopt
                                         : std::optional<std::string>(error->second)});
    }
    return outcomes;
  }

  Result<CloseReply> request_close(const std::vector<std::string>& ids,
                                   std::chrono::seconds wait) override {
    close_requests.push_back(ids);
    close_waits.push_back(wait);
    CloseReply reply;
    for (const auto& id : ids)
      (refusing.contains(id) ? reply.still_open : reply.closed).push_back(id);
    return reply;
  }

  std::deque<Snapshot> snapshots{Snapshot{}};
  std::optional<std::string> unavailable;
  // Runs while a snapshot is being taken: what another caller does meanwhile.
  std::function<void()> while_reading;
  std::optional<std::string> arrange_failure;
  std::map<std::string, std::string> arrange_errors;
  std::set<std::string> refusing;

  int snapshots_taken = 0;
  std::vector<ArrangePlan> plans;
  std::vector<std::vector<std::string>> close_requests;
  std::vector<std::chrono::seconds> close_waits;
};

// A screen of one 1600×1000 monitor named "screen" and two desktops, with `windows` on it.
inline Snapshot screen_with(std::vector<WindowInfo> windows) {
  Snapshot snapshot;
  snapshot.system = "x11";
  snapshot.window_manager = "Openbox";
  snapshot.monitors = {Monitor{"screen", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, true}};
  snapshot.desktops = Desktops{2, 0, {"one", "two"}, false};
  snapshot.windows = std::move(windows);
  return snapshot;
}

inline WindowInfo window(std::string id, std::string window_class, std::string instance,
                         std::optional<int> pid = std::nullopt, int desktop = 0,
                         Rect frame = {10, 20, 800, 600}) {
  WindowInfo info;
  info.id = std::move(id);
  info.pid = pid;
  info.window_class = std::move(window_class);
  info.instance = std::move(instance);
  info.title = info.instance;
  info.desktop = desktop;
  info.frame = frame;
  return info;
}

}  // namespace quillmar::window_layouts::testing
