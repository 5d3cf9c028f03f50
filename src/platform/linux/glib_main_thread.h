// GlibMainThread: the run-on-main-thread service over GLib's default main context, which the GTK
// main loop owns. Posting fails once the loop has ended (close()) or when GLib refuses the source;
// the work is then dropped without running, so a waiting channel closes instead of hanging.
// Any thread.
#pragma once

#include <atomic>

#include "runtime/main_thread.h"

namespace quillmar::platform {

class GlibMainThread final : public runtime::MainThread {
 public:
  bool post(std::function<void()> work) override;
  // Called on the main thread when the run loop has ended.
  void close() { open_.store(false); }

 private:
  std::atomic<bool> open_{true};
};

}  // namespace quillmar::platform
