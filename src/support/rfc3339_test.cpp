/*
 * Runs is_date_time over a table of texts, each with its expected verdict. The accepted rows cover
 * a fraction, lower-case letters, a leap day and second 60. Among the refused ones are a missing
 * zone, a space for the T and an offset without its colon.
 */
#include "support/rfc3339.h"

#include <gtest/gtest.h>

namespace quillmar::rfc3339 {
namespace {

TEST(Rfc3339Test, AcceptsDateTimesWithSecondsAndZoneOnly) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"2026-10-01T09:00:00Z", true},      {"2026-10-01T09:00:00.123+02:00", true},
      {"2026-10-01t09:00:00z", true},      {"2024-02-29T00:00:00-05:30", true},
      {"2016-12-31T23:59:60Z", true},      {"2026-10-01", false},
      {"2026-10-01 09:00:00Z", false},     {"2026-10-01T09:00Z", false},
      {"2026-10-01T09:00:00", false},      {"2026-10-01T09:00:00.Z", false},
      {"2026-10-01T09:00:00+0200", false}, {"2025-02-29T00:00:00Z", false},
      {"2026-13-01T00:00:00Z", false},     {"2026-10-01T24:00:00Z", false},
      {"2026-10-01T09:00:00Z ", false},    {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(is_date_time(c.text), c.valid);
  }
}

}  // namespace
}  // namespace quillmar::rfc3339
