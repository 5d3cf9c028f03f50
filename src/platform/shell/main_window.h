// MainWindow: the one window, labelled `main`, with the webview that shows the page, set up from
// the compiled-in window settings. It forgets its widgets when the window is destroyed, so that
// later requests find no window. Main thread only.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "platform/shell/bring_forward.h"
#include "platform/shell/shell_configuration.h"

namespace quillmar::shell {

class MainWindow final : public WindowControls {
 public:
  // The view belongs to `context`; in automation mode it is controlled by automation.
  MainWindow(GtkApplication* application, WebKitWebContext* context,
             const ShellConfiguration& configuration, bool automation);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  bool exists() const { return window_ != nullptr; }
  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }

  void load_page(const std::string& url);

  Status show() override;
  Status unminimize() override;
  Status focus() override;

 private:
  static void on_destroy(GtkWidget*, gpointer self);

  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

}  // namespace quillmar::shell
