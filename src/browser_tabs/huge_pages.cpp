/*
 * Rounds a range inward to 2 MiB boundaries and advises the kernel on what is left; without
 * MADV_HUGEPAGE it does nothing.
 */
#include "browser_tabs/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace quillmar::browser_tabs {

void prefer_huge_pages([[maybe_unused]] void* start, [[maybe_unused]] std::size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = 2u << 20;
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const auto first = (address + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (address + size) & ~(kHugePage - 1);
  // A range holding no whole huge page gives end <= first.
  if (end > first) (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

}  // namespace quillmar::browser_tabs
