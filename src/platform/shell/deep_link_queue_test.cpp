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
  EXPECT_EQ(queue.current(), (Links{"quillmar://start"}));
  queue.set_page_listening(false);  // the page reloaded
  EXPECT_FALSE(queue.receive({"quillmar://while-reloading"}));
  EXPECT_EQ(queue.current(), (Links{"quillmar://start", "quillmar://while-reloading"}));
}

}  // namespace
}  // namespace quillmar::shell
