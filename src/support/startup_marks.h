// Start-up marks for the start-up benchmark. With QUILLMAR_REPORT_STARTUP set in the environment,
// each mark is written to standard error as one line, "quillmar-mark <name> <ns>", the time on
// CLOCK_MONOTONIC; without it a mark costs one branch. Any thread.
#pragma once

#include <string_view>

namespace quillmar::startup_marks {

bool enabled();
void mark(std::string_view name);

}  // namespace quillmar::startup_marks
