/*
 * Passes the marks the page posts to the start-up marks and to an optional observer.
 * receive_page_startup_marks() connects on_mark() to the view's content manager; each message is
 * then compared with a fixed list and dropped if it is not a string or not on it.
 */
#include "platform/shell/page_startup_marks.h"

#include <array>

#include "platform/linux/glib_handles.h"
#include "support/startup_marks.h"

namespace quillmar::shell {
namespace {

// Must equal the detail after the colons in the signal name below, or messages never reach
// on_mark().
constexpr const char* kHandlerName = "quillmarStartupMark";
// Only these names are taken: the page cannot write anything else to standard error.
constexpr std::array<std::string_view, 3> kPageMarks = {"script evaluated", kFirstListPainted,
                                                        kLiveListPainted};

void on_mark(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  const auto& observer = *static_cast<const PageMarkObserver*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  platform::GCharHandle name(jsc_value_to_string(value));
  for (const auto known : kPageMarks) {
    if (known != name.get()) continue;
    // Passes on the listed name, not the page's copy: its text has static storage, so it stays
    // valid after `name` is freed.
    startup_marks::mark(known);
    if (observer) observer(known);
  }
}

}  // namespace

void receive_page_startup_marks(WebKitWebView* view, PageMarkObserver observer) {
  if (!startup_marks::enabled() && !observer) return;
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  // The connection owns the observer and frees it with the content manager.
  g_signal_connect_data(
      manager, "script-message-received::quillmarStartupMark", G_CALLBACK(on_mark),
      new PageMarkObserver(std::move(observer)),
      [](gpointer data, GClosure*) { delete static_cast<PageMarkObserver*>(data); },
      GConnectFlags{});
  // Registered only after the signal is connected, so no message can arrive before on_mark() is
  // attached.
  webkit_user_content_manager_register_script_message_handler(manager, kHandlerName);
}

}  // namespace quillmar::shell
