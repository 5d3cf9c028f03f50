// GlibMainThread: the run-on-main-thread service over GLib's default main context, which the GTK
// main loop owns. Posting fails once the loop has ended (close()) or when GLib refuses the source;
// the work is then dropped without running, so a waiting channel closes instead of hanging.
// Closing also destroys the work posted earlier that the loop did not run. Any thread.
#pragma once

#include <glib.h>

#include <functional>
#include <mutex>
#include <set>

#include "runtime/main_thread.h"

namespace quillmar::platform {

class GlibMainThread final : public runtime::MainThread {
 public:
  GlibMainThread() = default;
  GlibMainThread(const GlibMainThread&) = delete;
  GlibMainThread& operator=(const GlibMainThread&) = delete;
  ~GlibMainThread() override { close(); }

  bool post(std::function<void()> work) override;
  // Called on the main thread when the run loop has ended: refuses new work and destroys the
  // work still waiting, without running it.
  void close();

 private:
  struct Job;
  static void forget(gpointer job);

  std::mutex mutex_;
  bool open_ = true;
  // Sources attached and not yet run or destroyed.
  std::set<GSource*> waiting_;
};

}  // namespace quillmar::platform
