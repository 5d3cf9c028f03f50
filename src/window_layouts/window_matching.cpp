/*
 * Matches saved windows to open ones in two steps: windows_of narrows a snapshot to one
 * application's candidates, and pair_windows then hands them out greedily by likeness score. No
 * window is copied: the returned pointers refer to the caller's snapshot, identities and saved
 * windows, which must outlive them.
 */
#include "window_layouts/window_matching.h"

#include <algorithm>

namespace quillmar::window_layouts {
namespace {

// The weights let a title match (4) outrank instance and class together (2 + 1 = 3). An empty
// saved field scores nothing, even against an empty one.
int likeness(const SavedWindow& saved, const WindowInfo& window) {
  int score = 0;
  if (!saved.title.empty() && saved.title == window.title) score += 4;
  if (!saved.instance.empty() && saved.instance == window.instance) score += 2;
  if (!saved.window_class.empty() && saved.window_class == window.window_class) score += 1;
  return score;
}

}  // namespace

std::vector<const WindowInfo*> windows_of(const Snapshot& snapshot,
                                          const ApplicationIdentity& identity,
                                          const StartedProgram& started, const ParentOf& parent_of,
                                          const std::set<std::string>& excluded) {
  std::vector<const WindowInfo*> launched;
  std::vector<const WindowInfo*> named;
  for (const auto& window : snapshot.windows) {
    if (excluded.contains(window.id)) continue;
    // A window that fails the launch test, or has no pid to test, can still get in by name.
    if (started.pid && window.pid && descends_from(*window.pid, *started.pid, parent_of)) {
      launched.push_back(&window);
    } else if (identity.carries_name_of(window)) {
      named.push_back(&window);
    }
  }
  launched.insert(launched.end(), named.begin(), named.end());
  return launched;
}

const ApplicationIdentity* owner_by_name(const WindowInfo& window,
                                         const std::vector<ApplicationIdentity>& identities) {
  for (const auto& identity : identities) {
    if (identity.carries_name_of(window)) return &identity;
  }
  return nullptr;
}

std::vector<Pairing> pair_windows(const std::vector<const SavedWindow*>& saved,
                                  const std::vector<const WindowInfo*>& candidates) {
  std::vector<Pairing> pairs;
  std::vector<bool> used(candidates.size(), false);
  for (const auto* window : saved) {
    std::optional<std::size_t> best;
    // Starts below the lowest score, 0, so a candidate with nothing in common is still taken. The
    // strict comparison below keeps the earliest candidate on a tie.
    int best_score = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (used[i]) continue;
      const int score = likeness(*window, *candidates[i]);
      if (score > best_score) {
        best = i;
        best_score = score;
      }
    }
    // No candidate is left, so later saved windows would find none either.
    if (!best) break;
    used[*best] = true;
    pairs.push_back({window, candidates[*best]});
  }
  return pairs;
}

}  // namespace quillmar::window_layouts
