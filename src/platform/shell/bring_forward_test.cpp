/*
 * Checks bring_forward against a fake window that records what it is asked and refuses the
 * requests it was told to. Each case compares both the recorded order and the exact text written
 * for failures.
 */
#include "platform/shell/bring_forward.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quillmar::shell {
namespace {

// The three overrides share request, so a request's recorded name is also the name that makes it
// fail and the start of its error text.
class FakeWindow final : public WindowControls {
 public:
  explicit FakeWindow(std::vector<std::string> failing) : failing_(std::move(failing)) {}
  Status show() override { return request("show"); }
  Status unminimize() override { return request("unminimize"); }
  Status focus() override { return request("focus"); }
  std::vector<std::string> requests;

 private:
  Status request(const std::string& name) {
    // Recorded before the outcome is decided, so a refused request still shows in the list.
    requests.push_back(name);
    for (const auto& failing : failing_) {
      // For "show" the error is "show refused", which the expected lines repeat after their
      // prefix.
      if (failing == name) return Error{name + " refused"};
    }
    return {};
  }
  std::vector<std::string> failing_;
};

TEST(BringForwardTest, MakesEveryRequestInOrderAndWritesOneLinePerFailure) {
  struct Case {
    const char* description;
    std::vector<std::string> failing;
    std::string expected_errors;
  };
  const Case cases[] = {
      {"all succeed", {}, ""},
      {"only show fails", {"show"}, "Could not bring Quillmar forward: show refused\n"},
      {"all fail",
       {"show", "unminimize", "focus"},
       "Could not bring Quillmar forward: show refused\nCould not bring Quillmar forward: "
       "unminimize refused\n"
       "Could not bring Quillmar forward: focus refused\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    FakeWindow window(c.failing);
    std::ostringstream errors;
    bring_forward(&window, errors);
    // The same list is expected in each case, even when all three fail: a refusal must not cut the
    // sequence short.
    EXPECT_EQ(window.requests, (std::vector<std::string>{"show", "unminimize", "focus"}));
    EXPECT_EQ(errors.str(), c.expected_errors);
  }
}

TEST(BringForwardTest, WithoutAWindowWritesNothing) {
  std::ostringstream errors;
  // The null check has to come before the first call on the window.
  bring_forward(nullptr, errors);
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace quillmar::shell
