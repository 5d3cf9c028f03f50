/*
 * Keeps links in arrival order, with the start links ahead, and applies the limits in one place,
 * keep.
 */
#include "platform/shell/deep_link_queue.h"

namespace quillmar::shell {

void DeepLinkQueue::set_start_links(std::vector<std::string> links) {
  std::vector<std::string> kept = std::move(links_);
  // A moved-from vector has no promised content, so it is emptied before the start links go in.
  links_.clear();
  for (const auto& link : links) keep(link);
  for (const auto& link : kept) keep(link);
}

bool DeepLinkQueue::receive(const std::vector<std::string>& batch) {
  // A listening page gets the batch from the caller, so nothing is stored.
  if (page_listening_) return true;
  for (const auto& link : batch) keep(link);
  return false;
}

std::optional<std::vector<std::string>> DeepLinkQueue::current() const {
  if (links_.empty()) return std::nullopt;
  return links_;
}

void DeepLinkQueue::keep(const std::string& link) {
  if (link.size() <= kMaxQueuedLinkBytes && links_.size() < kMaxQueuedLinks) links_.push_back(link);
}

}  // namespace quillmar::shell
