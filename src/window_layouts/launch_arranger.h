// LaunchArranger: restores a workspace's window layout during its launch. Before the first
// application starts it notes the windows already open; after each application starts it waits
// (bounded) until a new window of it appears, so the next one starts only then; at the end it
// fits every saved window onto the screen as it is now and arranges them in one plan, windows of
// applications that were already running too when the layout asks for it. What happened to each
// application is a note, never an error. Blocks: one blocking worker drives it, start to end.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/result.h"
#include "window_layouts/application_identity.h"
#include "window_layouts/process_parent.h"
#include "window_layouts/window_layout.h"
#include "window_layouts/window_matching.h"
#include "window_layouts/window_system.h"

namespace quillmar::window_layouts {

struct ArrangeTiming {
  // How long one application's window may take to appear.
  std::chrono::milliseconds window_wait{std::chrono::seconds(10)};
  // How often the windows are looked at meanwhile.
  std::chrono::milliseconds poll{std::chrono::milliseconds(100)};
};

inline constexpr const char* kLayoutIgnored = "The saved layout could not be read and was ignored";

class LaunchArranger {
 public:
  // `identities`: one per application entry of the workspace, in list order.
  LaunchArranger(WindowSystem& system, WindowLayout layout,
                 std::vector<ApplicationIdentity> identities, ArrangeTiming timing = {},
                 ParentOf parent_of = parent_process);

  // Looks at the windows open before the launch. Fails with the note for the launch when the
  // window system is not available; nothing is waited for or arranged then.
  [[nodiscard]] Status begin();
  // Application `index` was started (by the process `pid`, when known): waits for its window
  // when the layout holds one for it.
  void application_started(std::size_t index, std::optional<int> pid);
  // Arranges the windows; the note of each application index that has one.
  std::map<std::size_t, std::string> finish();

 private:
  bool expects_window(std::size_t index) const;
  std::vector<const SavedWindow*> saved_windows_of(std::size_t index) const;

  WindowSystem& system_;
  WindowLayout layout_;
  std::vector<ApplicationIdentity> identities_;
  ArrangeTiming timing_;
  ParentOf parent_of_;
  std::set<std::string> before_;  // ids of the windows open before the launch
  std::map<std::size_t, StartedProgram> started_;
  std::map<std::size_t, std::string> notes_;
};

}  // namespace quillmar::window_layouts
