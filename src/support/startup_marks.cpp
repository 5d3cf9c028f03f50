#include "support/startup_marks.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace quillmar::startup_marks {

bool enabled() {
  static const bool reporting = std::getenv("QUILLMAR_REPORT_STARTUP") != nullptr;
  return reporting;
}

void mark(std::string_view name) {
  if (!enabled()) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  // One write per line, so that marks from several threads never interleave.
  const std::string line = "quillmar-mark " + std::string(name) + ' ' + std::to_string(ns) + '\n';
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace quillmar::startup_marks
