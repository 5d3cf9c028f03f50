#include "platform/shell/deep_link_queue.h"

namespace quillmar::shell {

void DeepLinkQueue::set_start_links(std::vector<std::string> links) {
  links.insert(links.end(), links_.begin(), links_.end());
  links_ = std::move(links);
}

bool DeepLinkQueue::receive(const std::vector<std::string>& batch) {
  if (page_listening_) return true;
  links_.insert(links_.end(), batch.begin(), batch.end());
  return false;
}

std::optional<std::vector<std::string>> DeepLinkQueue::current() const {
  if (links_.empty()) return std::nullopt;
  return links_;
}

}  // namespace quillmar::shell
