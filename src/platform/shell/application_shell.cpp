/*
 * Runs the GTK application around a single web view window. The setters only store what they are
 * given; run() then creates the GtkApplication, connects its signals to the static handlers of
 * State and blocks in the main loop. Local options are read first and the instance is registered,
 * start-up builds the web context and the bridge, and activation or opened links bring up the
 * window through ensure_window(). The handlers share one State, passed as their user data, so
 * whatever they need at start-up must be set before run().
 */
#include "platform/shell/application_shell.h"

#include <webkit2/webkit2.h>

#include <cstdlib>
#include <iostream>
#include <optional>

#include "platform/linux/glib_handles.h"
#include "platform/shell/asset_scheme.h"
#include "platform/shell/automation.h"
#include "platform/shell/bootstrap_script.h"
#include "platform/shell/deep_link_queue.h"
#include "platform/shell/link_as_opened.h"
#include "platform/shell/main_window.h"
#include "platform/shell/page_startup_marks.h"
#include "platform/shell/screenshot.h"
#include "platform/shell/shell_options.h"
#include "platform/shell/system_fonts.h"
#include "platform/shell/view_policies.h"
#include "support/startup_marks.h"

namespace quillmar::shell {
namespace {

std::string uri_scheme(std::string_view uri) {
  const auto colon = uri.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(uri.substr(0, colon));
}

// Registering as the first instance starts GTK, which ends the process with only its own words
// when there is no display: find that out first, while we can still say so. False, after saying
// why, when this process cannot run the application.
bool register_instance(GApplication* application) {
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = std::getenv("DISPLAY");
    std::cerr << "error while running Quillmar: cannot open display"
              << (display != nullptr && *display != '\0' ? std::string(": ") + display
                                                         : std::string())
              << '\n';
    return false;
  }
  GError* raw_error = nullptr;
  // In the primary instance this emits "startup" before it returns, so on_startup() has already
  // run by then. In a second instance it only connects to the running one.
  if (!g_application_register(application, nullptr, &raw_error)) {
    const platform::GErrorHandle error(raw_error);
    std::cerr << "error while running Quillmar: " << (error ? error->message : "cannot register")
              << '\n';
    return false;
  }
  return true;
}

// Adds to the flags already set, so the G_APPLICATION_HANDLES_OPEN chosen in run() is kept.
void add_flags(GApplication* application, GApplicationFlags flags) {
  g_application_set_flags(
      application, static_cast<GApplicationFlags>(g_application_get_flags(application) | flags));
}

}  // namespace

// The application's lifecycle: its signals (options, start-up, activation, opened links) and the
// window they bring about. Members are destroyed in reverse order: the helpers that hold signal
// handlers go before the objects they are connected to, the application last.
struct ApplicationShell::State {
  ApplicationShell* shell = nullptr;
  // Not owned: run() points it at its caller's object, which must stay alive while the handlers
  // can still run.
  const ShellConfiguration* configuration = nullptr;
  platform::GObjectHandle<GtkApplication> application;
  platform::GObjectHandle<WebKitWebContext> context;
  DeepLinkQueue deep_links;
  std::unique_ptr<IpcBridge> bridge;
  std::unique_ptr<ViewPolicies> view_policies;
  // Declared after the bridge and so destroyed before it: a "destroy" signal sent while the window
  // is torn down still finds the bridge that on_window_destroyed() uses.
  std::unique_ptr<MainWindow> window;

  std::vector<std::string> schemes;
  Opener opener;
  StartupHook startup_hook;
  InvokeHandler invoke;
  std::optional<EarlyReply> early_reply;
  std::optional<std::string> first_screen;
  std::vector<OpenedLinksHandler> opened_link_handlers;

  ShellOptions options;
  std::unique_ptr<Automation> automation;
  std::unique_ptr<Screenshot> screenshot;

  GApplication* app() const { return G_APPLICATION(application.get()); }

  static gint on_handle_local_options(GApplication* application, GVariantDict* given,
                                      gpointer data) {
    auto* self = static_cast<State*>(data);
    // Stored before registration because on_startup(), which runs inside register_instance(),
    // reads these options.
    self->options = read_shell_options(given);
    if (self->options.automation) Automation::follow_the_driver(application);
    // A program taking a picture is its own instance. A program driven by WebDriver stays the
    // one instance of its session bus, so that opened links can be checked against it; tests
    // give each driven program a private bus.
    if (self->options.screenshot_path) add_flags(application, G_APPLICATION_NON_UNIQUE);
    // Flags can't change once the application is registered, so this comes after add_flags(). A
    // return value of zero or more ends the program with that exit status, here 1; a negative one
    // lets GApplication carry on.
    if (!register_instance(application)) return 1;
    return -1;  // go on: activate here, or hand the links to the running instance
  }

  static void on_startup(GApplication*, gpointer data) {
    auto* self = static_cast<State*>(data);
    startup_marks::mark("gtk ready");
    self->context.reset(webkit_web_context_new());
    webkit_web_context_set_sandbox_enabled(self->context.get(), TRUE);
    // The first screen is moved out, which is enough because start-up happens once per instance.
    register_asset_scheme(self->context.get(), self->configuration->content_security_policy,
                          std::move(self->first_screen));
    // Automation gets a way to reach the view rather than the view itself: no window exists yet,
    // and the callback creates one if it is asked before activation does.
    if (self->options.automation) {
      self->automation = std::make_unique<Automation>(self->app(), self->context.get(),
                                                      *self->configuration, [self] {
                                                        self->ensure_window();
                                                        return self->window->view();
                                                      });
    }
    // Has to exist before any window does, since ensure_window() attaches the view to it.
    // "startup" comes ahead of "activate" and "open", which keeps that order.
    self->bridge = std::make_unique<IpcBridge>(*self->configuration, self->deep_links);
    self->bridge->set_invoke_handler(self->invoke);
    if (self->early_reply) self->bridge->set_early_reply(std::move(*self->early_reply));
    if (startup_marks::enabled()) {
      self->bridge->set_first_call_observer([] { startup_marks::mark("first call"); });
    }
    if (self->options.screenshot_path) {
      self->screenshot = std::make_unique<Screenshot>(self->app(), *self->options.screenshot_path);
    }
    // Last, so that the hook finds the context and bridge set up, and link handlers it adds are in
    // place before the first "open" signal.
    if (self->startup_hook) self->startup_hook(*self->shell);
  }

  static void on_activate(GApplication*, gpointer data) {
    auto* self = static_cast<State*>(data);
    // Activation also arrives when the program is started again; an existing window is then kept
    // and only brought forward.
    self->ensure_window();
    (void)self->window->focus();
  }

  static void on_open(GApplication*, GFile** files, gint count, gchar*, gpointer data) {
    auto* self = static_cast<State*>(data);
    std::vector<std::string> urls;
    for (gint i = 0; i < count; ++i) {
      platform::GCharHandle uri(g_file_get_uri(files[i]));
      // Addresses of other schemes are dropped here, so a batch may end up empty.
      if (uri && self->is_deep_link(uri.get())) urls.push_back(self->as_opened(uri.get()));
    }
    // No window yet means these links started the program. They are queued for the page, the
    // opened-link handlers are not called, and the window appears even if the batch is empty.
    if (self->window == nullptr) {
      // The links this instance was started with: the page asks for them when it is ready.
      self->deep_links.set_start_links(std::move(urls));
      self->ensure_window();
      (void)self->window->focus();
      return;
    }
    if (urls.empty()) return;
    // The queue decides whether the page gets an event now; the handlers receive the batch in
    // either case.
    if (self->deep_links.receive(urls)) self->bridge->deliver_event(kDeepLinkEvent, Json(urls));
    for (const auto& handler : self->opened_link_handlers) handler(urls);
  }

  // Compares whole schemes without regard to ASCII case: with "quillmar" registered, "QUILLMAR:x"
  // matches and "quillmars:x" does not.
  bool is_deep_link(std::string_view uri) const {
    const std::string scheme = uri_scheme(uri);
    for (const auto& known : schemes) {
      if (g_ascii_strcasecmp(known.c_str(), scheme.c_str()) == 0) return true;
    }
    return false;
  }

  // A link of one of our schemes without what GIO may have added to it on the way.
  static std::string as_opened(const char* uri) { return link_as_opened(uri, uri_scheme(uri)); }

  // Does nothing while the window exists, so callers may call it freely; after a close it builds a
  // new one. The bridge, fonts, policies and signal handlers are all set up before load_page(), so
  // that the first page load already finds them.
  void ensure_window() {
    if (window != nullptr && window->exists()) return;
    window = std::make_unique<MainWindow>(application.get(), context.get(), *configuration,
                                          options.automation);
    WebKitWebView* view = window->view();
    startup_marks::mark("web view created");
    PageMarkObserver on_page_mark;
    // Without a screenshot the observer stays empty. With one, the picture waits until the page
    // reports that its live list is painted.
    if (screenshot) {
      on_page_mark = [this](std::string_view mark) {
        if (mark == kLiveListPainted) take_screenshot();
      };
    }
    receive_page_startup_marks(view, std::move(on_page_mark));
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_developer_extras(settings, configuration->dev_server);
    bridge->attach(view);
    use_system_fonts(view, configuration->page_origin);
    view_policies->apply(view);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(window->window(), "destroy", G_CALLBACK(on_window_destroyed), this);
    window->load_page(configuration->page_url);
    gtk_widget_show(GTK_WIDGET(window->window()));
  }

  // Called only from the observer set when `screenshot` exists, so that pointer needs no check.
  // The window does, because it may have been closed before the mark arrived.
  void take_screenshot() {
    if (window != nullptr && window->exists()) screenshot->take(window->view());
  }

  // The bridge outlives the window, so it must let go of the view here.
  static void on_window_destroyed(GtkWidget*, gpointer data) {
    static_cast<State*>(data)->bridge->detach();
  }

  // Until a load is committed the old page is still in place, so the earlier load events must not
  // reset the bridge.
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event == WEBKIT_LOAD_COMMITTED) static_cast<State*>(data)->bridge->page_replaced();
  }
};

// The back pointer lets on_startup() pass the shell to the hook; it stays valid because the shell
// can't be copied or moved.
ApplicationShell::ApplicationShell() : state_(std::make_unique<State>()) { state_->shell = this; }

// Defined here because the unique_ptr needs the complete State to delete it, and the header only
// declares that type.
ApplicationShell::~ApplicationShell() = default;

void ApplicationShell::register_deep_links(std::vector<std::string> schemes) {
  state_->schemes = std::move(schemes);
}
void ApplicationShell::register_opener(Opener opener) { state_->opener = std::move(opener); }
void ApplicationShell::set_startup_hook(StartupHook hook) {
  state_->startup_hook = std::move(hook);
}
void ApplicationShell::set_invoke_handler(InvokeHandler handler) {
  state_->invoke = std::move(handler);
}
void ApplicationShell::set_early_reply(EarlyReply reply) { state_->early_reply = std::move(reply); }
void ApplicationShell::set_first_screen(std::string markup) {
  state_->first_screen = std::move(markup);
}
void ApplicationShell::on_opened_links(OpenedLinksHandler handler) {
  state_->opened_link_handlers.push_back(std::move(handler));
}

WindowControls* ApplicationShell::main_window() {
  // The MainWindow object remains after its GTK window is closed, so a null check alone would not
  // do.
  if (state_->window == nullptr || !state_->window->exists()) return nullptr;
  return state_->window.get();
}

GtkWindow* ApplicationShell::main_gtk_window() {
  return state_->window != nullptr ? state_->window->window() : nullptr;
}

int ApplicationShell::run(int argc, char** argv, const ShellConfiguration& configuration) {
  State& state = *state_;
  state.configuration = &configuration;
  // Takes the opener as it is now, so register_opener() has to be called before run().
  state.view_policies = std::make_unique<ViewPolicies>(configuration, state.opener);
  // Without registered schemes the application doesn't accept links at all, and on_open() is not
  // called.
  const auto flags =
      state.schemes.empty() ? G_APPLICATION_DEFAULT_FLAGS : G_APPLICATION_HANDLES_OPEN;
  state.application.reset(gtk_application_new(configuration.identifier.c_str(), flags));
  g_set_application_name(configuration.product_name.c_str());

  declare_shell_options(state.app());
  g_signal_connect(state.app(), "handle-local-options", G_CALLBACK(State::on_handle_local_options),
                   &state);
  g_signal_connect(state.app(), "startup", G_CALLBACK(State::on_startup), &state);
  g_signal_connect(state.app(), "activate", G_CALLBACK(State::on_activate), &state);
  g_signal_connect(state.app(), "open", G_CALLBACK(State::on_open), &state);

  const int status = g_application_run(state.app(), argc, argv);
  main_thread_.close();
  // A failed run, such as status 1 from on_handle_local_options(), takes precedence over the
  // screenshot's result. An instance that handed its links to a running one has no screenshot and
  // returns 0.
  if (status != 0) return status;
  return state.screenshot != nullptr ? state.screenshot->exit_status() : 0;
}

}  // namespace quillmar::shell
