/*
 * Moves the windows of launched applications to where a layout saved them. The order is `begin`
 * before any launch, `application_started` after each one, and `finish` once at the end. `begin`
 * notes the windows already open, so that later steps can tell new ones apart.
 * `application_started` only waits for a window to show up; the matching, fitting and moving
 * happen in `finish`, in one plan for all applications. Notes collect per application index along
 * the way.
 */
#include "window_layouts/launch_arranger.h"

#include <algorithm>
#include <thread>

#include "window_layouts/fit_window.h"
#include "window_layouts/window_matching.h"

namespace quillmar::window_layouts {
namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so a wait of 1500 ms reads "2 seconds" and a short one never reads as zero.
std::string whole_seconds(std::chrono::milliseconds wait) {
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// Desktops count from zero inside and from one in messages.
std::string desktop_text(int desktop) {
  if (desktop == kAllDesktops) return "all desktops";
  return "desktop " + std::to_string(desktop + 1);
}

// Needs at least one desktop. The count covers windows, while each desktop is named once: {0, 2,
// 0} gives "Arranged 3 windows on desktop 1 and desktop 3".
std::string arranged_note(const std::vector<int>& desktops) {
  if (desktops.size() == 1) return "Arranged on " + desktop_text(desktops.front());
  std::string note = "Arranged " + std::to_string(desktops.size()) + " windows on ";
  std::vector<int> distinct = desktops;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    if (i > 0) note += i + 1 == distinct.size() ? " and " : ", ";
    note += desktop_text(distinct[i]);
  }
  return note;
}

}  // namespace

LaunchArranger::LaunchArranger(WindowSystem& system, WindowLayout layout,
                               std::vector<ApplicationIdentity> identities, ArrangeTiming timing,
                               ParentOf parent_of)
    : system_(system),
      layout_(std::move(layout)),
      identities_(std::move(identities)),
      timing_(timing),
      parent_of_(std::move(parent_of)) {
  // For arranging, a window also counts as the application's when it carries the class or
  // instance the layout saved for it.
  for (auto& identity : identities_) {
    for (const auto& saved : layout_.windows) {
      // An empty resource id matches nothing, or an application without one would take on the
      // names of saved windows that also lack it.
      if (saved.resource_id == identity.resource_id && !identity.resource_id.empty()) {
        add_window_names(identity, saved.window_class, saved.instance);
      }
    }
  }
}

// Must run before the first launch: a window that opens earlier than this snapshot would count as
// an old one.
Status LaunchArranger::begin() {
  auto snapshot = system_.snapshot();
  if (!snapshot.ok()) return Error{"Windows were not arranged: " + snapshot.error()};
  for (const auto& window : snapshot->windows) before_.insert(window.id);
  return {};
}

bool LaunchArranger::expects_window(std::size_t index) const {
  return index < identities_.size() && !saved_windows_of(index).empty();
}

// The pointers lead into `layout_`, and `finish` uses them as keys, so the layout's windows must
// not change in between. `index` must be in range.
std::vector<const SavedWindow*> LaunchArranger::saved_windows_of(std::size_t index) const {
  std::vector<const SavedWindow*> saved;
  const auto& id = identities_[index].resource_id;
  if (id.empty()) return saved;
  for (const auto& window : layout_.windows) {
    if (window.resource_id == id) saved.push_back(&window);
  }
  return saved;
}

void LaunchArranger::application_started(std::size_t index, std::optional<int> pid) {
  if (!expects_window(index)) return;
  // Recorded before the wait, so `finish` still treats the application as launched when its window
  // comes too late for this loop.
  started_[index] = StartedProgram{pid};
  const auto until = Clock::now() + timing_.window_wait;
  for (;;) {
    auto snapshot = system_.snapshot();
    // A failed snapshot counts as "not there yet" and is tried again. Windows in `before_` are
    // left out, so an older window of the same application does not end the wait.
    if (snapshot.ok() &&
        !windows_of(*snapshot, identities_[index], started_[index], parent_of_, before_).empty()) {
      return;
    }
    // Checked after the look, so even a wait of zero looks once.
    if (Clock::now() >= until) break;
    std::this_thread::sleep_for(timing_.poll);
  }
  notes_[index] = "Its window did not appear within " + whole_seconds(timing_.window_wait) +
                  "; left where it opened";
}

std::map<std::size_t, std::string> LaunchArranger::finish() {
  auto snapshot = system_.snapshot();
  if (!snapshot.ok()) {
    for (const auto& [index, program] : started_) {
      // try_emplace keeps a note that is already there, such as the one about a window that did
      // not appear.
      notes_.try_emplace(index, "Its window could not be arranged: " + snapshot.error());
    }
    return notes_;
  }
  // Which saved window each current window takes, and for which application.
  std::map<const SavedWindow*, std::pair<std::size_t, const WindowInfo*>> taken;
  // Windows already given away. An application earlier in `identities_` has first choice, and no
  // window is placed twice.
  std::set<std::string> used;
  for (std::size_t index = 0; index < identities_.size(); ++index) {
    const auto saved = saved_windows_of(index);
    if (saved.empty()) continue;
    const bool launched = started_.contains(index);
    // An application that was not launched takes part only when the layout also moves running
    // windows.
    if (!launched && !layout_.move_running_windows) continue;
    std::set<std::string> excluded = used;
    // Windows open before the launch are moved only when the layout asks for it.
    if (!layout_.move_running_windows) excluded.insert(before_.begin(), before_.end());
    const StartedProgram program = launched ? started_[index] : StartedProgram{};
    const auto candidates =
        windows_of(*snapshot, identities_[index], program, parent_of_, excluded);
    for (const auto& pair : pair_windows(saved, candidates)) {
      taken[pair.saved] = {index, pair.window};
      used.insert(pair.window->id);
    }
  }
  ArrangePlan plan;
  std::map<std::string, std::size_t> owner_of;
  for (const auto& saved : layout_.windows) {  // stacking order, bottom first
    // Looking up by address works because `saved_windows_of` points into this same vector. Going
    // through the layout, not the applications, keeps the stacking order when windows of several
    // applications are mixed.
    const auto found = taken.find(&saved);
    if (found == taken.end()) continue;
    const auto [index, window] = found->second;
    const Fitted fitted = fit_window(saved, layout_, *snapshot);
    if (fitted.desktops_needed > 0) {
      // One count must serve the whole plan, so the largest need wins: 3 and 5 give 5.
      plan.desktops = std::max(plan.desktops.value_or(0), fitted.desktops_needed);
    }
    plan.windows.push_back({window->id, fitted.desktop, fitted.frame, saved.state});
    owner_of[window->id] = index;
  }
  if (plan.windows.empty()) return notes_;
  auto outcomes = system_.arrange(plan);
  std::map<std::size_t, std::vector<int>> arranged;
  std::set<std::size_t> failed;
  for (const auto& planned : plan.windows) {
    const auto index = owner_of[planned.id];
    std::optional<std::string> error;
    // When the whole call failed, each planned window gets that same error. Otherwise the outcome
    // is found by window id, and a window without one counts as arranged.
    if (!outcomes.ok()) {
      error = outcomes.error();
    } else {
      for (const auto& outcome : *outcomes) {
        if (outcome.id == planned.id) error = outcome.error;
      }
    }
    if (error) {
      // Replaces an earlier note, so with several failures the last one is reported.
      notes_[index] = "Its window could not be arranged: " + *error;
      failed.insert(index);
    } else {
      arranged[index].push_back(planned.desktop);
    }
  }
  // A window that came late but was arranged after all is reported as arranged.
  for (const auto& [index, desktops] : arranged) {
    // One failed window is enough to keep the failure note, even if the application's other
    // windows were placed.
    if (!failed.contains(index)) notes_[index] = arranged_note(desktops);
  }
  return notes_;
}

}  // namespace quillmar::window_layouts
