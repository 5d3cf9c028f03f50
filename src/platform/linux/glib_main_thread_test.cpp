#include "platform/linux/glib_main_thread.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <memory>

namespace quillmar::platform {
namespace {

// The loop ends with work still posted: closing must destroy it (and what it holds) unrun, or a
// worker waiting on that work would wait for ever.
TEST(GlibMainThreadTest, ClosingDestroysUnrunWorkAndRefusesNewWork) {
  GlibMainThread main_thread;
  bool ran_first = false;
  bool ran_second = false;
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  ASSERT_TRUE(main_thread.post([&ran_first] { ran_first = true; }));
  while (!ran_first) g_main_context_iteration(nullptr, TRUE);

  ASSERT_TRUE(main_thread.post([&ran_second, held = std::move(held)] { ran_second = true; }));
  EXPECT_FALSE(watch.expired());
  main_thread.close();
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(main_thread.post([] {}));
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  EXPECT_FALSE(ran_second);
}

}  // namespace
}  // namespace quillmar::platform
