/*
 * Builds the window and its web view from the configuration and answers later requests for them.
 * The constructor shows the view but not the window, so nothing appears until show. GTK owns both
 * widgets; the object holds plain pointers, which on_destroy sets to null. The methods test them
 * before use, so a request after the window is destroyed gives an error or, in load_page, does
 * nothing.
 */
#include "platform/shell/main_window.h"

#include "platform/linux/glib_handles.h"

namespace quillmar::shell {
namespace {

// The window's own background, shown before the page paints and around it while resizing.
void paint_background(GtkWidget* window, const std::string& colour) {
  // The style context takes its own reference to the provider, so the handle may drop this one at
  // the end.
  const platform::GObjectHandle<GtkCssProvider> provider(gtk_css_provider_new());
  const std::string css = "window.quillmar-main { background-color: " + colour + "; }";
  gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1, nullptr);
  GtkStyleContext* style = gtk_widget_get_style_context(window);
  gtk_style_context_add_class(style, "quillmar-main");
  gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

MainWindow::MainWindow(GtkApplication* application, WebKitWebContext* context,
                       const ShellConfiguration& configuration, bool automation) {
  const WindowSettings& settings = configuration.window;
  GtkWidget* window = gtk_application_window_new(application);
  window_ = GTK_WINDOW(window);
  gtk_widget_set_name(window, settings.label.c_str());
  gtk_window_set_title(window_, settings.title.c_str());
  gtk_window_set_default_size(window_, settings.width, settings.height);
  gtk_window_set_resizable(window_, settings.resizable);
  gtk_window_set_decorated(window_, settings.decorated);
  gtk_window_set_deletable(window_, TRUE);
  gtk_window_set_accept_focus(window_, TRUE);
  gtk_window_set_focus_on_map(window_, settings.focused);
  paint_background(window, settings.background);

  // Both properties can be set only while the view is being constructed, hence g_object_new rather
  // than setters.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                       "is-controlled-by-automation", automation ? TRUE : FALSE,
                                       nullptr));
  GdkRGBA background{};
  gdk_rgba_parse(&background, settings.background.c_str());
  // Without it the view would paint its default white over the window's colour until the page
  // draws.
  webkit_web_view_set_background_color(view_, &background);
  // The minimum inner size: the window cannot shrink below what its only child asks for.
  gtk_widget_set_size_request(GTK_WIDGET(view_), settings.min_width, settings.min_height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view_));
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
  gtk_widget_show(GTK_WIDGET(view_));
}

MainWindow::~MainWindow() {
  if (window_ != nullptr) {
    // The window may outlive this object; without this its destroy signal would call on_destroy
    // with a dangling pointer.
    g_signal_handlers_disconnect_by_data(window_, this);
  }
}

void MainWindow::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<MainWindow*>(data);
  self->window_ = nullptr;
  // The view is a child of the window and goes with it, so both are forgotten together.
  self->view_ = nullptr;
}

void MainWindow::load_page(const std::string& url) {
  if (view_ != nullptr) webkit_web_view_load_uri(view_, url.c_str());
}

Status MainWindow::show() {
  if (window_ == nullptr) return Error{"the window no longer exists"};
  gtk_widget_show(GTK_WIDGET(window_));
  if (!gtk_widget_get_visible(GTK_WIDGET(window_))) return Error{"the window could not be shown"};
  return {};
}

Status MainWindow::unminimize() {
  if (window_ == nullptr) return Error{"the window no longer exists"};
  gtk_window_deiconify(window_);
  return {};
}

Status MainWindow::focus() {
  if (window_ == nullptr) return Error{"the window no longer exists"};
  // No event time is at hand here, so GDK_CURRENT_TIME is passed; the window manager may then
  // decline to give focus.
  gtk_window_present_with_time(window_, GDK_CURRENT_TIME);
  return {};
}

}  // namespace quillmar::shell
