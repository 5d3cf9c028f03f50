// ApplicationShell: the desktop application around the page. Assembled in start-up order (the
// deep-link and opener plug-ins, the start-up hook, the command handler) and then run: one
// instance per user over D-Bus, one window labelled `main`, the embedded page served from our
// scheme, the IPC bridge, opened quillmar:// links. Options of the program (shell_options.h):
// `--screenshot FILE` (screenshot.h) and `--automation` (automation.h). Main thread only, except
// main_thread(), which any thread may use.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/glib_main_thread.h"
#include "platform/shell/bring_forward.h"
#include "platform/shell/ipc_bridge.h"
#include "platform/shell/shell_configuration.h"
#include "platform/shell/view_policies.h"
#include "support/result.h"

namespace quillmar::shell {

class ApplicationShell {
 public:
  using Opener = SystemOpener;
  using OpenedLinksHandler = std::function<void(const std::vector<std::string>& urls)>;
  using StartupHook = std::function<void(ApplicationShell& shell)>;

  ApplicationShell();
  ~ApplicationShell();
  ApplicationShell(const ApplicationShell&) = delete;
  ApplicationShell& operator=(const ApplicationShell&) = delete;

  // Links of these schemes open or reach the running program.
  void register_deep_links(std::vector<std::string> schemes);
  // Opens addresses the page must not navigate to itself.
  void register_opener(Opener opener);
  // Runs once while the application starts, before the run loop handles events.
  void set_startup_hook(StartupHook hook);
  void set_invoke_handler(InvokeHandler handler);
  // A reply the page's first call may take without a round trip (bootstrap_script.h).
  void set_early_reply(EarlyReply reply);
  // Markup of the library's first screen, shown before the page's script has run
  // (first_screen_page.h). Only for the list of the early reply: the caller checks that.
  void set_first_screen(std::string markup);
  // For the start-up hook: called with each batch of links opened while the program runs.
  void on_opened_links(OpenedLinksHandler handler);

  // The window labelled `main`, or null when there is none.
  WindowControls* main_window();
  GtkWindow* main_gtk_window();
  runtime::MainThread& main_thread() { return main_thread_; }

  // Runs the application with `configuration`; returns the process's exit status when the run
  // loop ends.
  int run(int argc, char** argv, const ShellConfiguration& configuration);

 private:
  struct State;
  std::unique_ptr<State> state_;
  platform::GlibMainThread main_thread_;
};

}  // namespace quillmar::shell
