// The JSON texts exchanged with the Quillmar Windows extension inside GNOME Shell: the plan sent
// to its Arrange method and the replies of Snapshot and Arrange. Replies come from another
// process and are read strictly: every member checked, texts cleaned and bounded, lists cut to
// the shared limits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/result.h"
#include "tools/windows/window_snapshot.h"

namespace quillmar::tools {

// The plan as the extension's Arrange method takes it (the documented plan's JSON).
std::string write_shell_plan(const ArrangePlan& plan);

// A Snapshot reply. The message names the member at fault.
[[nodiscard]] Result<Snapshot> read_shell_snapshot(std::string_view text);

// An Arrange reply: one outcome per window of `plan`, in its order. A window the reply leaves
// out is reported as not arranged.
[[nodiscard]] Result<std::vector<WindowOutcome>> read_shell_outcomes(std::string_view text,
                                                                     const ArrangePlan& plan);

}  // namespace quillmar::tools
