/*
 * Collects the results of all three window requests before it reports any failure.
 */
#include "platform/shell/bring_forward.h"

namespace quillmar::shell {

void bring_forward(WindowControls* window, std::ostream& errors) {
  if (window == nullptr) return;
  // A braced list is evaluated left to right, which fixes the order of the requests.
  const Status results[] = {window->show(), window->unminimize(), window->focus()};
  for (const auto& result : results) {
    if (!result.ok()) errors << "Could not bring Quillmar forward: " << result.error() << '\n';
  }
}

}  // namespace quillmar::shell
