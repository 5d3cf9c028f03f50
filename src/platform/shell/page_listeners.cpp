/*
 * Keeps a set of listener numbers per event name, so registering the same number twice counts once
 * and a single removal undoes it.
 */
#include "platform/shell/page_listeners.h"

namespace quillmar::shell {

void PageListeners::listen(std::string_view event, double id) {
  auto found = listeners_.find(event);
  if (found == listeners_.end())
    found = listeners_.emplace(std::string(event), std::set<double>{}).first;
  found->second.insert(id);
}

void PageListeners::unlisten(std::string_view event, double id) {
  const auto found = listeners_.find(event);
  if (found == listeners_.end()) return;
  found->second.erase(id);
  // The emptied set must go too, because has() looks only for the key.
  if (found->second.empty()) listeners_.erase(found);
}

}  // namespace quillmar::shell
