/*
 * Climbs from a process through its parents, itself first, until it meets the ancestor; the bound
 * ends even a looping chain.
 */
#include "window_layouts/process_parent.h"

namespace quillmar::window_layouts {

bool descends_from(int pid, int ancestor, const ParentOf& parent_of) {
  std::optional<int> current = pid;
  for (int generation = 0; current && generation <= 32; ++generation) {
    if (*current == ancestor) return true;
    if (*current <= 1) return false;
    current = parent_of(*current);
  }
  return false;
}

}  // namespace quillmar::window_layouts
