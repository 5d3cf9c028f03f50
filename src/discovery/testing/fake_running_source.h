// FakeRunningSource: a fixed list of running applications, standing in for the platform.
#pragma once

#include <vector>

#include "discovery/running_applications.h"

namespace quillmar::discovery::testing {

class FakeRunningSource : public RunningApplicationSource {
 public:
  explicit FakeRunningSource(std::vector<RunningApplication> applications = {})
      : applications_(std::move(applications)) {}
  std::vector<RunningApplication> list() override { return applications_; }

 private:
  std::vector<RunningApplication> applications_;
};

}  // namespace quillmar::discovery::testing
