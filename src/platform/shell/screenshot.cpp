/*
 * Takes one picture of the page and quits the application, or quits with a failure if the page is
 * not ready in time. The constructor starts the timer, and take() and on_timeout() use started_ to
 * settle which of them ends the run.
 */
#include "platform/shell/screenshot.h"

#include <iostream>

#include "platform/shell/page_snapshot.h"

namespace quillmar::shell {
namespace {

// How long the picture waits for the page to show its workspace list.
constexpr guint kTimeoutSeconds = 60;

}  // namespace

Screenshot::Screenshot(GApplication* application, std::string path)
    : application_(application),
      path_(std::move(path)),
      timeout_(g_timeout_add_seconds(kTimeoutSeconds, on_timeout, this)) {}

Screenshot::~Screenshot() {
  if (timeout_ != 0) g_source_remove(timeout_);
}

void Screenshot::take(WebKitWebView* view) {
  if (started_) return;
  started_ = true;
  // The callback holds a plain `this`, so the object must live until the snapshot has finished. A
  // timeout that fires meanwhile sees started_ set and does not quit.
  write_page_snapshot(view, path_, [this](Status written) {
    if (!written.ok()) {
      std::cerr << written.error() << '\n';
      exit_status_ = 1;
    }
    g_application_quit(application_);
  });
}

gboolean Screenshot::on_timeout(gpointer data) {
  auto* self = static_cast<Screenshot*>(data);
  // Returning G_SOURCE_REMOVE destroys the source, so the id is zeroed to keep the destructor from
  // removing it again.
  self->timeout_ = 0;
  if (!self->started_) {
    std::cerr << "The page did not load its workspace list within " << kTimeoutSeconds
              << " seconds; no picture was written.\n";
    self->exit_status_ = 1;
    g_application_quit(self->application_);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace quillmar::shell
