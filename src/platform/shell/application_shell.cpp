#include "platform/shell/application_shell.h"

#include <glib-unix.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <iostream>
#include <optional>

#include "platform/linux/glib_handles.h"
#include "platform/shell/asset_scheme.h"
#include "platform/shell/bootstrap_script.h"
#include "platform/shell/deep_link_queue.h"
#include "platform/shell/main_window.h"
#include "platform/shell/navigation_policy.h"
#include "platform/shell/page_snapshot.h"
#include "platform/shell/page_startup_marks.h"
#include "platform/shell/system_fonts.h"
#include "support/startup_marks.h"

namespace quillmar::shell {
namespace {

// How long `--screenshot` waits for the page to load its workspace list.
constexpr guint kScreenshotTimeoutSeconds = 60;

std::string uri_scheme(std::string_view uri) {
  const auto colon = uri.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(uri.substr(0, colon));
}

}  // namespace

struct ApplicationShell::State {
  ApplicationShell* shell = nullptr;
  const ShellConfiguration* configuration = nullptr;
  GtkApplication* application = nullptr;
  platform::GObjectHandle<WebKitWebContext> context;
  std::unique_ptr<MainWindow> window;
  DeepLinkQueue deep_links;
  std::unique_ptr<IpcBridge> bridge;

  std::vector<std::string> schemes;
  Opener opener;
  StartupHook startup_hook;
  InvokeHandler invoke;
  std::vector<OpenedLinksHandler> opened_link_handlers;

  bool automation = false;
  WebKitAutomationSession* automation_session = nullptr;  // weak; null once it has ended
  std::optional<std::string> screenshot_path;
  bool screenshot_started = false;
  int exit_status = 0;

  // --- application signals ---

  // The driver that started this program owns it: when the driver ends, however it ends, the
  // program is asked to quit (SIGTERM, handled as a quit) instead of living on without a session.
  static void follow_the_driver(GApplication* application) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    g_unix_signal_add(SIGTERM, on_terminate, application);
    g_unix_signal_add(SIGINT, on_terminate, application);
    // The driver may have ended before the request above.
    if (::getppid() == 1) ::raise(SIGTERM);
  }

  static gboolean on_terminate(gpointer application) {
    g_application_quit(G_APPLICATION(application));
    return G_SOURCE_CONTINUE;
  }

  static gint on_handle_local_options(GApplication* application, GVariantDict* options,
                                      gpointer data) {
    auto* self = static_cast<State*>(data);
    self->automation = g_variant_dict_contains(options, "automation");
    if (self->automation) follow_the_driver(application);
    gchar* screenshot = nullptr;
    if (g_variant_dict_lookup(options, "screenshot", "^ay", &screenshot)) {
      self->screenshot_path = screenshot;
      g_free(screenshot);
    }
    // A program taking a picture is its own instance. A program driven by WebDriver stays the
    // one instance of its session bus, so that opened links can be checked against it; tests
    // give each driven program a private bus.
    if (self->screenshot_path) {
      g_application_set_flags(application,
                              static_cast<GApplicationFlags>(g_application_get_flags(application) |
                                                             G_APPLICATION_NON_UNIQUE));
    }
    // Registering as the first instance starts GTK, which ends the process with only its own
    // words when there is no display: find that out first, while we can still say so.
    if (!gtk_init_check(nullptr, nullptr)) {
      const char* display = std::getenv("DISPLAY");
      std::cerr << "error while running Quillmar: cannot open display"
                << (display != nullptr && *display != '\0' ? std::string(": ") + display
                                                           : std::string())
                << '\n';
      return 1;
    }
    GError* raw_error = nullptr;
    if (!g_application_register(application, nullptr, &raw_error)) {
      platform::GErrorHandle error(raw_error);
      std::cerr << "error while running Quillmar: " << (error ? error->message : "cannot register")
                << '\n';
      return 1;
    }
    return -1;  // go on: activate here, or hand the links to the running instance
  }

  static void on_startup(GApplication*, gpointer data) {
    auto* self = static_cast<State*>(data);
    startup_marks::mark("gtk ready");
    self->context.reset(webkit_web_context_new());
    webkit_web_context_set_sandbox_enabled(self->context.get(), TRUE);
    register_asset_scheme(self->context.get(), self->configuration->content_security_policy);
    if (self->automation) {
      webkit_web_context_set_automation_allowed(self->context.get(), TRUE);
      g_signal_connect(self->context.get(), "automation-started", G_CALLBACK(on_automation_started),
                       self);
    }
    self->bridge = std::make_unique<IpcBridge>(*self->configuration, self->deep_links);
    self->bridge->set_invoke_handler(self->invoke);
    if (startup_marks::enabled()) {
      self->bridge->set_first_call_observer([] { startup_marks::mark("first call"); });
    }
    if (self->screenshot_path) {
      self->bridge->set_reply_observer([self](std::string_view command, bool) {
        if (command == "list_workspaces") self->take_screenshot();
      });
      g_timeout_add_seconds(kScreenshotTimeoutSeconds, on_screenshot_timeout, self);
    }
    if (self->startup_hook) self->startup_hook(*self->shell);
  }

  static void on_activate(GApplication*, gpointer data) {
    auto* self = static_cast<State*>(data);
    self->ensure_window();
    (void)self->window->focus();
  }

  static void on_open(GApplication*, GFile** files, gint count, gchar*, gpointer data) {
    auto* self = static_cast<State*>(data);
    std::vector<std::string> urls;
    for (gint i = 0; i < count; ++i) {
      platform::GCharHandle uri(g_file_get_uri(files[i]));
      if (uri && self->is_deep_link(uri.get())) urls.emplace_back(uri.get());
    }
    if (self->window == nullptr) {
      // The links this instance was started with: the page asks for them when it is ready.
      self->deep_links.set_start_links(std::move(urls));
      self->ensure_window();
      (void)self->window->focus();
      return;
    }
    if (urls.empty()) return;
    if (self->deep_links.receive(urls)) self->bridge->deliver_event(kDeepLinkEvent, Json(urls));
    for (const auto& handler : self->opened_link_handlers) handler(urls);
  }

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer data) {
    auto* self = static_cast<State*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->configuration->package_name.c_str());
    unsigned major = 0, minor = 0, micro = 0;
    std::sscanf(self->configuration->version.c_str(), "%u.%u.%u", &major, &minor, &micro);
    webkit_application_info_set_version(info, major, minor, micro);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_automation_view), self);
    // A program started for an automation session lives as long as that session: WebKit drops
    // the session when its driver disconnects.
    self->automation_session = session;
    g_object_weak_ref(G_OBJECT(session), on_automation_session_ended, self);
  }

  static void on_automation_session_ended(gpointer data, GObject*) {
    auto* self = static_cast<State*>(data);
    self->automation_session = nullptr;
    g_application_quit(G_APPLICATION(self->application));
  }

  static WebKitWebView* on_create_automation_view(WebKitAutomationSession*, gpointer data) {
    auto* self = static_cast<State*>(data);
    self->ensure_window();
    return self->window->view();
  }

  // --- the window and its view ---

  bool is_deep_link(std::string_view uri) const {
    const std::string scheme = uri_scheme(uri);
    for (const auto& known : schemes) {
      if (g_ascii_strcasecmp(known.c_str(), scheme.c_str()) == 0) return true;
    }
    return false;
  }

  void ensure_window() {
    if (window != nullptr && window->exists()) return;
    window = std::make_unique<MainWindow>(application, context.get(), *configuration, automation);
    WebKitWebView* view = window->view();
    startup_marks::mark("web view created");
    receive_page_startup_marks(view);
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_developer_extras(settings, configuration->dev_server);
    bridge->attach(view);
    use_system_fonts(view, configuration->page_origin);
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
    g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(window->window(), "destroy", G_CALLBACK(on_window_destroyed), this);
    window->load_page(configuration->page_url);
    gtk_widget_show(GTK_WIDGET(window->window()));
  }

  static void on_window_destroyed(GtkWidget*, gpointer data) {
    static_cast<State*>(data)->bridge->detach();
  }

  // Only our own page is shown in the view; web and mail addresses the user clicked go to the
  // system's opener, everything else is dropped (navigation_policy.h).
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data) {
    auto* self = static_cast<State*>(data);
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      return FALSE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string_view address = uri != nullptr ? uri : "";
    const NavigationTarget target =
        navigation_target(address, self->configuration->page_origin,
                          webkit_navigation_action_is_user_gesture(action));
    // A new window never opens, not even for our own page.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        target == NavigationTarget::kView) {
      webkit_policy_decision_use(decision);
      return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    if (target == NavigationTarget::kSystemOpener && self->opener) {
      if (auto opened = self->opener(std::string(address)); !opened.ok())
        std::cerr << opened.error() << '\n';
    }
    return TRUE;
  }

  static gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request,
                                        gpointer) {
    webkit_permission_request_deny(request);
    return TRUE;
  }

  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event == WEBKIT_LOAD_COMMITTED) static_cast<State*>(data)->bridge->page_replaced();
  }

  // --- --screenshot ---

  void take_screenshot() {
    if (screenshot_started || window == nullptr || !window->exists()) return;
    screenshot_started = true;
    write_page_snapshot(window->view(), *screenshot_path, [this](Status written) {
      if (!written.ok()) {
        std::cerr << written.error() << '\n';
        exit_status = 1;
      }
      g_application_quit(G_APPLICATION(application));
    });
  }

  static gboolean on_screenshot_timeout(gpointer data) {
    auto* self = static_cast<State*>(data);
    if (!self->screenshot_started) {
      std::cerr << "The page did not load its workspace list within " << kScreenshotTimeoutSeconds
                << " seconds; no picture was written.\n";
      self->exit_status = 1;
      g_application_quit(G_APPLICATION(self->application));
    }
    return G_SOURCE_REMOVE;
  }
};

ApplicationShell::ApplicationShell() : state_(std::make_unique<State>()) { state_->shell = this; }

ApplicationShell::~ApplicationShell() {
  if (state_->automation_session != nullptr) {
    g_object_weak_unref(G_OBJECT(state_->automation_session), State::on_automation_session_ended,
                        state_.get());
  }
  state_->window.reset();
  state_->bridge.reset();
  if (state_->application != nullptr) g_object_unref(state_->application);
}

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
void ApplicationShell::on_opened_links(OpenedLinksHandler handler) {
  state_->opened_link_handlers.push_back(std::move(handler));
}

WindowControls* ApplicationShell::main_window() {
  if (state_->window == nullptr || !state_->window->exists()) return nullptr;
  return state_->window.get();
}

GtkWindow* ApplicationShell::main_gtk_window() {
  return state_->window != nullptr ? state_->window->window() : nullptr;
}

int ApplicationShell::run(int argc, char** argv, const ShellConfiguration& configuration) {
  State& state = *state_;
  state.configuration = &configuration;
  const auto flags =
      state.schemes.empty() ? G_APPLICATION_DEFAULT_FLAGS : G_APPLICATION_HANDLES_OPEN;
  state.application = gtk_application_new(configuration.identifier.c_str(), flags);
  g_set_application_name(configuration.product_name.c_str());

  const GOptionEntry options[] = {
      {"screenshot", 0, 0, G_OPTION_ARG_FILENAME, nullptr,
       "Write a PNG of the window's page to FILE once the workspace list has loaded, then exit",
       "FILE"},
      {"automation", 0, 0, G_OPTION_ARG_NONE, nullptr, "Allow WebDriver to control the window",
       nullptr},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  g_application_add_main_option_entries(G_APPLICATION(state.application), options);
  g_signal_connect(state.application, "handle-local-options",
                   G_CALLBACK(State::on_handle_local_options), &state);
  g_signal_connect(state.application, "startup", G_CALLBACK(State::on_startup), &state);
  g_signal_connect(state.application, "activate", G_CALLBACK(State::on_activate), &state);
  g_signal_connect(state.application, "open", G_CALLBACK(State::on_open), &state);

  const int status = g_application_run(G_APPLICATION(state.application), argc, argv);
  main_thread_.close();
  return status != 0 ? status : state.exit_status;
}

}  // namespace quillmar::shell
