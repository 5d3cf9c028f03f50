/*
 * Ties the program's life to the driver that started it and to the automation session that driver
 * opens. The constructor allows automation in the context and waits for a session; on_started then
 * describes the program to it, connects its requests for a view to main_view_ and watches it
 * through a weak reference. A termination signal and the end of the session both lead to
 * g_application_quit.
 */
#include "platform/shell/automation.h"

#include <glib-unix.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/shell/webkit_handles.h"

namespace quillmar::shell {
namespace {

gboolean on_terminate(gpointer application) {
  g_application_quit(G_APPLICATION(application));
  // Keeps the source installed, so a repeated signal is again turned into a quit.
  return G_SOURCE_CONTINUE;
}

}  // namespace

void Automation::follow_the_driver(GApplication* application) {
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // GLib runs these callbacks from the main loop, not inside the signal handler, so they may call
  // into GApplication. They are installed before the raise below, which would otherwise kill the
  // process outright.
  g_unix_signal_add(SIGTERM, on_terminate, application);
  g_unix_signal_add(SIGINT, on_terminate, application);
  // The driver may have ended before the request above.
  if (::getppid() == 1) ::raise(SIGTERM);
}

Automation::Automation(GApplication* application, WebKitWebContext* context,
                       const ShellConfiguration& configuration, MainView main_view)
    : application_(application),
      context_(context),
      configuration_(configuration),
      main_view_(std::move(main_view)) {
  webkit_web_context_set_automation_allowed(context_, TRUE);
  g_signal_connect(context_, "automation-started", G_CALLBACK(on_started), this);
}

Automation::~Automation() {
  // The handlers hold a plain pointer to this object, and the context outlives it.
  g_signal_handlers_disconnect_by_data(context_, this);
  if (session_ != nullptr) {
    g_signal_handlers_disconnect_by_data(session_, this);
    // Must name the same function and data as the weak reference taken in on_started; otherwise a
    // session ending later would call back into a destroyed object.
    g_object_weak_unref(G_OBJECT(session_), on_session_ended, this);
  }
}

void Automation::on_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* self = static_cast<Automation*>(data);
  const ApplicationInfoHandle info(webkit_application_info_new());
  webkit_application_info_set_name(info.get(), self->configuration_.package_name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  // Parts that cannot be read keep their zero: "2.5" gives 2, 5, 0.
  std::sscanf(self->configuration_.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info.get(), major, minor, micro);
  webkit_automation_session_set_application_info(session, info.get());
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_view), self);
  // A program started for an automation session lives as long as that session: WebKit drops
  // the session when its driver disconnects.
  self->session_ = session;
  // A weak reference does not keep the session alive, so WebKit alone decides when it ends.
  g_object_weak_ref(G_OBJECT(session), on_session_ended, self);
}

WebKitWebView* Automation::on_create_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<Automation*>(data)->main_view_();
}

void Automation::on_session_ended(gpointer data, GObject*) {
  auto* self = static_cast<Automation*>(data);
  // Cleared first, since the session is going away and the destructor must not touch it.
  self->session_ = nullptr;
  g_application_quit(self->application_);
}

}  // namespace quillmar::shell
