// SELECTED_ROOT: the Firefox profile root the user chose in this run of the program, if any. One
// process-wide slot behind a lock that is held only to copy or replace the path. A holder that
// failed while holding it leaves the slot marked broken, and every later use says so.
#pragma once

#include <filesystem>
#include <optional>

#include "support/result.h"

namespace quillmar::browser_tabs::selected_root {

inline constexpr char kBusy[] = "Firefox access is busy.";

// A copy of the stored path (nullopt while none was chosen).
[[nodiscard]] Result<std::optional<std::filesystem::path>> load();
// Replaces the stored path.
[[nodiscard]] Status store(const std::filesystem::path& root);
// Empties the slot again, as at program start. For tests.
void clear_for_testing();

}  // namespace quillmar::browser_tabs::selected_root
