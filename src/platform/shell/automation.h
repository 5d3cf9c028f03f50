// WebDriver automation of the one window (`--automation`): the web context allows automation, a
// session that starts is told the program's name and version and is handed the main view, and the
// program lives as long as its driver and its session. Main thread only.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "platform/shell/shell_configuration.h"

namespace quillmar::shell {

class Automation {
 public:
  // The view a session controls; the window is made when there is none.
  using MainView = std::function<WebKitWebView*()>;

  // The driver that started this program owns it: when the driver ends, however it ends, the
  // program is asked to quit (SIGTERM and SIGINT, handled as a quit) instead of living on without
  // a session. Call while the application handles its options.
  static void follow_the_driver(GApplication* application);

  // Allows automation in `context`; `application`, `context` and `configuration` outlive this.
  Automation(GApplication* application, WebKitWebContext* context,
             const ShellConfiguration& configuration, MainView main_view);
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

 private:
  static void on_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_create_view(WebKitAutomationSession*, gpointer self);
  static void on_session_ended(gpointer self, GObject* session);

  GApplication* application_;
  WebKitWebContext* context_;
  const ShellConfiguration& configuration_;
  MainView main_view_;
  WebKitAutomationSession* session_ = nullptr;  // weak; null once it has ended
};

}  // namespace quillmar::shell
