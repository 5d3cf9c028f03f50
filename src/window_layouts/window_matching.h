// Which windows of a snapshot belong to an application of the workspace, and which saved window
// each of them takes. Windows of the process a launch started (or of its descendants) come
// first, then windows that carry the application's names. Pure; any thread.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "window_layouts/application_identity.h"
#include "window_layouts/process_parent.h"
#include "window_layouts/window_layout.h"
#include "window_layouts/window_snapshot.h"

namespace quillmar::window_layouts {

// What a launch knows of the program it started for one application.
struct StartedProgram {
  std::optional<int> pid;
};

// The windows of `identity` in `snapshot`, those of `started` first, each group in stacking order;
// windows whose id is in `excluded` are left out.
std::vector<const WindowInfo*> windows_of(const Snapshot& snapshot,
                                          const ApplicationIdentity& identity,
                                          const StartedProgram& started, const ParentOf& parent_of,
                                          const std::set<std::string>& excluded = {});

// The first identity (in list order) whose names the window carries; nullptr for none.
const ApplicationIdentity* owner_by_name(const WindowInfo& window,
                                         const std::vector<ApplicationIdentity>& identities);

struct Pairing {
  const SavedWindow* saved;
  const WindowInfo* window;
};

// Gives each saved window (in order) one of `candidates`, each candidate used once: the one whose
// title, then instance, then class equals the saved one's, else the first one left. Saved windows
// left without a candidate are not paired.
std::vector<Pairing> pair_windows(const std::vector<const SavedWindow*>& saved,
                                  const std::vector<const WindowInfo*>& candidates);

}  // namespace quillmar::window_layouts
