#include "platform/linux/glib_main_thread.h"

#include <glib.h>

#include <exception>
#include <iostream>
#include <memory>

namespace quillmar::platform {
namespace {

gboolean run_once(gpointer data) {
  auto* work = static_cast<std::function<void()>*>(data);
  try {
    (*work)();
  } catch (const std::exception& error) {
    std::cerr << "Main-thread work failed: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "Main-thread work failed.\n";
  }
  return G_SOURCE_REMOVE;
}

void destroy_work(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

bool GlibMainThread::post(std::function<void()> work) {
  if (!open_.load() || !work) return false;
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_once, new std::function<void()>(std::move(work)), destroy_work);
  const guint id = g_source_attach(source, g_main_context_default());
  g_source_unref(source);
  return id != 0;
}

}  // namespace quillmar::platform
