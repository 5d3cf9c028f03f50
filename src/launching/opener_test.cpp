#include "launching/opener.h"

#include <gtest/gtest.h>

#include "launching/testing/recording_opener.h"

namespace quillmar::launching {
namespace {

using testing::RecordingOpener;

TEST(OpenTest, TurnsTheOpenersEndIntoTheEntrysError) {
  struct Case {
    const char* description;
    Result<process::Output> outcome;
    std::optional<std::string> error;
  } cases[] = {
      {"success", process::Output{}, std::nullopt},
      {"success with output on standard error", process::Output{{false, 0}, "", "warning\n"},
       std::nullopt},
      {"empty standard error, exit code 1", RecordingOpener::failure({false, 1}),
       "macOS open exited with exit status: 1"},
      {"white space only on standard error", RecordingOpener::failure({false, 2}, " \n\t"),
       "macOS open exited with exit status: 2"},
      {"standard error is trimmed",
       RecordingOpener::failure({false, 1}, "  Unable to find application named 'Nope'\n"),
       "Unable to find application named 'Nope'"},
      {"invalid UTF-8 is replaced", RecordingOpener::failure({false, 1}, "caf\xe9\n"),
       "caf\xef\xbf\xbd"},
      {"ended by a signal", RecordingOpener::failure({true, 9}),
       "macOS open exited with signal: 9 (SIGKILL)"},
      {"killed at the deadline, whatever it wrote",
       process::Output{{true, 9}, "", "still trying\n", true},
       "macOS open timed out after 60 seconds and was stopped"},
      {"cannot start", Error{"No such file or directory"}, "No such file or directory"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.description);
    RecordingOpener opener;
    opener.outcomes.push_back(c.outcome);
    const auto result = open(opener, "Safari", {"-a", "Safari"});
    EXPECT_EQ(result, (LaunchResult{"Safari", c.error}));
    EXPECT_EQ(opener.runs, (std::vector<std::vector<std::string>>{{"-a", "Safari"}}));
  }
}

TEST(LaunchResultTest, WritesResourceAndError) {
  EXPECT_EQ(to_json(std::vector<LaunchResult>{{"Safari", std::nullopt}, {"~/x", "gone"}}),
            OrderedJson::parse(
                R"([{"resource":"Safari","error":null},{"resource":"~/x","error":"gone"}])"));
}

}  // namespace
}  // namespace quillmar::launching
