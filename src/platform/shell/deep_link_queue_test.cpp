/*
 * Follows the queue through the page's life: links kept before it listens, passed on while it
 * listens, and kept again after a reload. The last test fills the queue past both limits.
 */
#include "platform/shell/deep_link_queue.h"

#include <gtest/gtest.h>

namespace quillmar::shell {
namespace {

using Links = std::vector<std::string>;

TEST(DeepLinkQueueTest, HasNoCurrentLinksWhenStartedWithout) {
  DeepLinkQueue queue;
  EXPECT_EQ(queue.current(), std::nullopt);
}

TEST(DeepLinkQueueTest, KeepsLinksThatArriveBeforeThePageListens) {
  DeepLinkQueue queue;
  queue.set_start_links({"quillmar://a"});
  EXPECT_FALSE(queue.receive({"quillmar://b", "quillmar://c"}));
  EXPECT_EQ(queue.current(), (Links{"quillmar://a", "quillmar://b", "quillmar://c"}));
}

TEST(DeepLinkQueueTest, HandsLinksToAListeningPageWithoutKeepingThem) {
  DeepLinkQueue queue;
  queue.set_start_links({"quillmar://start"});
  queue.set_page_listening(true);
  EXPECT_TRUE(queue.receive({"quillmar://later"}));
  // The start link is still there because current() returns a copy and removes nothing, and the
  // later link was never stored.
  EXPECT_EQ(queue.current(), (Links{"quillmar://start"}));
  queue.set_page_listening(false);  // the page reloaded
  EXPECT_FALSE(queue.receive({"quillmar://while-reloading"}));
  EXPECT_EQ(queue.current(), (Links{"quillmar://start", "quillmar://while-reloading"}));
}

TEST(DeepLinkQueueTest, KeepsABoundedNumberOfLinksOfBoundedLength) {
  DeepLinkQueue queue;
  const std::string prefix = "quillmar://launch-workspace?v=1&data=";
  // The prefix is 37 characters, so this link has 32805 bytes and fits within the limit of 33792.
  const std::string longest_share = prefix + std::string(32768, 'A');
  const std::string too_long(kMaxQueuedLinkBytes + 1, 'x');
  queue.set_start_links({longest_share, too_long});
  // The page is not listening, so receive returns false even for links that the full queue drops.
  for (int i = 0; i < 1000; ++i)
    EXPECT_FALSE(queue.receive({"quillmar://" + std::to_string(i), too_long}));
  const auto kept = queue.current();
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(kept->size(), kMaxQueuedLinks);
  EXPECT_EQ(kept->front(), longest_share);
  EXPECT_EQ((*kept)[1], "quillmar://0");
  // One place went to the share link, which leaves 15 for the numbered ones, 0 to 14; the last
  // kept is therefore 16 - 2 = 14.
  EXPECT_EQ(kept->back(), "quillmar://" + std::to_string(kMaxQueuedLinks - 2));
}

}  // namespace
}  // namespace quillmar::shell
