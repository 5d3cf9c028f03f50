// `--screenshot FILE`: once the page marks its live list as painted (page_startup_marks.h), a
// picture of the view is written to FILE and the application quits. The run fails (exit status 1,
// with a line on standard error) when the picture cannot be written or the mark does not come in
// time. Main thread only.
#pragma once

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include <string>

namespace quillmar::shell {

class Screenshot {
 public:
  // Starts waiting for the page; `application` outlives this.
  Screenshot(GApplication* application, std::string path);
  ~Screenshot();
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  // The page in `view` has painted its first list: takes the picture (only the first time).
  void take(WebKitWebView* view);

  // 0, or 1 when no picture was written.
  int exit_status() const { return exit_status_; }

 private:
  static gboolean on_timeout(gpointer self);

  GApplication* application_;
  std::string path_;
  guint timeout_ = 0;  // the waiting time's source, 0 once it has ended
  bool started_ = false;
  int exit_status_ = 0;
};

}  // namespace quillmar::shell
