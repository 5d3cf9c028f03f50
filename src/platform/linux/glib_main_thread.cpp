#include "platform/linux/glib_main_thread.h"

#include <exception>
#include <iostream>
#include <vector>

namespace quillmar::platform {

struct GlibMainThread::Job {
  GlibMainThread* owner;
  GSource* source;
  std::function<void()> work;
};

namespace {

gboolean run_once(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    std::cerr << "Main-thread work failed: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "Main-thread work failed.\n";
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

// The source's callback data is destroyed when it has run or when it is destroyed unrun.
void GlibMainThread::forget(gpointer data) {
  auto* job = static_cast<Job*>(data);
  {
    std::lock_guard lock(job->owner->mutex_);
    job->owner->waiting_.erase(job->source);
  }
  delete job;
}

bool GlibMainThread::post(std::function<void()> work) {
  if (!work) return false;
  std::lock_guard lock(mutex_);
  if (!open_) return false;
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  auto* job = new Job{this, source, std::move(work)};
  g_source_set_callback(
      source, [](gpointer data) -> gboolean { return run_once(static_cast<Job*>(data)->work); },
      job, forget);
  // Recorded before attaching: `forget` may run on the main thread as soon as it is attached, and
  // waits for this lock.
  waiting_.insert(source);
  const guint id = g_source_attach(source, g_main_context_default());
  g_source_unref(source);
  return id != 0;
}

void GlibMainThread::close() {
  std::vector<GSource*> unrun;
  {
    std::lock_guard lock(mutex_);
    open_ = false;
    for (GSource* source : waiting_) unrun.push_back(g_source_ref(source));
  }
  // Outside the lock: destroying a source destroys its work, which calls `forget`.
  for (GSource* source : unrun) {
    g_source_destroy(source);
    g_source_unref(source);
  }
}

}  // namespace quillmar::platform
