#include "platform/shell/page_startup_marks.h"

#include <array>
#include <string_view>

#include "platform/linux/glib_handles.h"
#include "support/startup_marks.h"

namespace quillmar::shell {
namespace {

constexpr const char* kHandlerName = "quillmarStartupMark";
// Only these names reach standard error: the page cannot write anything else there.
constexpr std::array<std::string_view, 2> kPageMarks = {"script evaluated", "first list painted"};

void on_mark(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  platform::GCharHandle name(jsc_value_to_string(value));
  for (const auto known : kPageMarks) {
    if (known == name.get()) startup_marks::mark(known);
  }
}

}  // namespace

void receive_page_startup_marks(WebKitWebView* view) {
  if (!startup_marks::enabled()) return;
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  g_signal_connect(manager, "script-message-received::quillmarStartupMark", G_CALLBACK(on_mark),
                   nullptr);
  webkit_user_content_manager_register_script_message_handler(manager, kHandlerName);
}

}  // namespace quillmar::shell
