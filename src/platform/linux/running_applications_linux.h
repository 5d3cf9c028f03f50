// LinuxRunningApplications: the user's processes, mapped to the desktop entries they belong to,
// as the list of running applications. A process is matched by its systemd `app-…` cgroup, its
// Flatpak `.flatpak-info` or Snap cgroup, and else by its executable against the entries' `Exec`
// or `TryExec`; processes that match no entry are not applications and are left out, and so is
// this process. One record per entry, in process-ID order. Thread-safe; reads /proc and GIO.
#pragma once

#include "discovery/running_applications.h"

namespace quillmar::platform_linux {

class LinuxRunningApplications final : public discovery::RunningApplicationSource {
 public:
  std::vector<discovery::RunningApplication> list() override;
};

}  // namespace quillmar::platform_linux
