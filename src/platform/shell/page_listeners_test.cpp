/*
 * Checks the bookkeeping of PageListeners through has() alone: repeated numbers, removals that
 * match nothing, and clearing.
 */
#include "platform/shell/page_listeners.h"

#include <gtest/gtest.h>

namespace quillmar::shell {
namespace {

TEST(PageListenersTest, AnEventIsHeardUntilItsLastListenerLeaves) {
  PageListeners listeners;
  listeners.listen("deep-link://new-url", 1);
  listeners.listen("deep-link://new-url", 2);
  listeners.listen("deep-link://new-url", 2);  // the same listener twice is one listener
  // One removal undoes both registrations of 2, leaving {1}, so the event is still heard.
  listeners.unlisten("deep-link://new-url", 2);
  EXPECT_TRUE(listeners.has("deep-link://new-url"));
  listeners.unlisten("deep-link://new-url", 1);
  EXPECT_FALSE(listeners.has("deep-link://new-url"));
}

TEST(PageListenersTest, ForgettingAnUnknownListenerChangesNothing) {
  PageListeners listeners;
  listeners.listen("a", 1);
  // Event a has an entry without 2, so its set stays {1}; b has no entry, so the next call returns
  // early.
  listeners.unlisten("a", 2);
  listeners.unlisten("b", 1);
  EXPECT_TRUE(listeners.has("a"));
  EXPECT_FALSE(listeners.has("b"));
}

TEST(PageListenersTest, ANewPageStartsWithNone) {
  PageListeners listeners;
  listeners.listen("a", 1);
  listeners.listen("b", 1);
  listeners.clear();
  EXPECT_FALSE(listeners.has("a"));
  EXPECT_FALSE(listeners.has("b"));
}

}  // namespace
}  // namespace quillmar::shell
