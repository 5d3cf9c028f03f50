// DeepLinkQueue: the quillmar:// links the program was started with and those opened while it
// runs, until the page is ready for them. A link that arrives before the page subscribes is kept
// for the page's start-link query instead of being lost. The queue is bounded: links longer than
// kMaxQueuedLinkBytes are not kept, and once kMaxQueuedLinks are waiting later ones are dropped.
// Main thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillmar::shell {

// Share links carry at most 32768 characters of data after their short prefix.
inline constexpr std::size_t kMaxQueuedLinkBytes = 33 * 1024;
inline constexpr std::size_t kMaxQueuedLinks = 16;

class DeepLinkQueue {
 public:
  void set_start_links(std::vector<std::string> links);

  // A batch opened while the program runs. Returns true when the page listens and the batch
  // should be handed to it now; otherwise it is kept for current().
  bool receive(const std::vector<std::string>& batch);

  // The page started or stopped listening for opened links (a new page starts with none).
  void set_page_listening(bool listening) { page_listening_ = listening; }

  // The start links and the links kept before the page listened; nullopt when there are none.
  std::optional<std::vector<std::string>> current() const;

 private:
  void keep(const std::string& link);

  std::vector<std::string> links_;
  bool page_listening_ = false;
};

}  // namespace quillmar::shell
