// PageListeners: which of the page's event listeners are registered, by event name. The page
// names each listener by a number of its own; a new document starts with none. Main thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace quillmar::shell {

class PageListeners {
 public:
  void listen(std::string_view event, double id);
  // Forgetting a listener that is not registered does nothing.
  void unlisten(std::string_view event, double id);
  void clear() { listeners_.clear(); }

  // Whether at least one listener of `event` is registered.
  bool has(std::string_view event) const { return listeners_.contains(event); }

 private:
  // Only events with a listener have an entry.
  std::map<std::string, std::set<double>, std::less<>> listeners_;
};

}  // namespace quillmar::shell
