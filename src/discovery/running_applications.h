// `running`: the regular applications running now, one entry per bundle, named as the system
// shows them. The list itself comes from a RunningApplicationSource, the platform's service (on
// Linux, the user's processes mapped to their desktop entries). Blocking worker only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "discovery/installed_application.h"

namespace quillmar::discovery {

// The program's own bundle identifier; it never lists itself.
inline constexpr const char* kOwnBundleId = "app.quillmar.desktop";

// One running application as the platform reports it.
struct RunningApplication {
  bool terminated = false;
  bool regular = true;  // shown to the user as an application (on macOS: in the Dock)
  std::optional<std::string> bundle_id = std::nullopt;
  // The bundle's location: none when the system knows no bundle; an empty text when it knows
  // one without a file path.
  std::optional<std::string> bundle_path = std::nullopt;
  std::optional<std::string> localized_name = std::nullopt;
};

class RunningApplicationSource {
 public:
  virtual ~RunningApplicationSource() = default;
  // In the system's order. Any thread.
  virtual std::vector<RunningApplication> list() = 0;
};

// Never fails as a whole: problems of single applications become warnings.
DiscoveryResult running(RunningApplicationSource& source);

}  // namespace quillmar::discovery
