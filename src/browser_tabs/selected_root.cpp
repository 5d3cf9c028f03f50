/*
 * Holds one optional path in a process-wide slot, which load() and store() copy under a mutex. A
 * copy that throws marks the slot broken, and both then answer kBusy until clear_for_testing()
 * resets it.
 */
#include "browser_tabs/selected_root.h"

#include <exception>
#include <mutex>

namespace quillmar::browser_tabs::selected_root {
namespace {

struct Slot {
  std::mutex lock;
  bool broken = false;
  std::optional<std::filesystem::path> root;
};

Slot& slot() {
  static Slot instance;
  return instance;
}

// Marks the slot broken when the holder leaves by an exception (a failed copy).
class BreakOnFailure {
 public:
  explicit BreakOnFailure(Slot& slot) : slot_(slot), exceptions_(std::uncaught_exceptions()) {}
  ~BreakOnFailure() {
    // Compared with the count at construction, so an exception already in flight then does not
    // mark the slot.
    if (std::uncaught_exceptions() > exceptions_) slot_.broken = true;
  }
  BreakOnFailure(const BreakOnFailure&) = delete;
  BreakOnFailure& operator=(const BreakOnFailure&) = delete;

 private:
  Slot& slot_;
  int exceptions_;
};

}  // namespace

Result<std::optional<std::filesystem::path>> load() {
  Slot& s = slot();
  const std::lock_guard guard(s.lock);
  if (s.broken) return Error{kBusy};
  // Declared after the guard, so it is destroyed first and sets `broken` while the lock is still
  // held.
  const BreakOnFailure watch(s);
  return s.root;
}

Status store(const std::filesystem::path& root) {
  Slot& s = slot();
  const std::lock_guard guard(s.lock);
  if (s.broken) return Error{kBusy};
  const BreakOnFailure watch(s);
  s.root = root;
  return {};
}

void clear_for_testing() {
  Slot& s = slot();
  const std::lock_guard guard(s.lock);
  s.broken = false;
  s.root.reset();
}

}  // namespace quillmar::browser_tabs::selected_root
