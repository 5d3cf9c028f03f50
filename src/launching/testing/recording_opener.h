// RecordingOpener: an Opener for tests. It records the arguments of every run and answers each
// with the next scripted outcome (success once the script is used up); `on_run` lets a test look
// at the world while a run is in progress.
#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "launching/opener.h"

namespace quillmar::launching {

// Lets GoogleTest show a LaunchResult in a failure.
inline void PrintTo(const LaunchResult& result, std::ostream* out) {
  *out << "{" << result.resource << ", " << (result.error ? *result.error : "null") << "}";
}

}  // namespace quillmar::launching

namespace quillmar::launching::testing {

class RecordingOpener final : public Opener {
 public:
  Result<process::Output> run(const std::vector<std::string>& arguments) override {
    runs.push_back(arguments);
    if (on_run) on_run(arguments);
    if (outcomes.empty()) return process::Output{};
    auto next = std::move(outcomes.front());
    outcomes.pop_front();
    return next;
  }

  // An unsuccessful end with this status and standard error.
  static process::Output failure(process::ExitStatus status, std::string standard_error = {}) {
    return process::Output{status, {}, std::move(standard_error)};
  }

  std::vector<std::vector<std::string>> runs;
  std::deque<Result<process::Output>> outcomes;
  std::function<void(const std::vector<std::string>&)> on_run;
};

}  // namespace quillmar::launching::testing
