#include "platform/shell/script_reply.h"

#include <memory>

#include "platform/linux/glib_handles.h"
#include "platform/shell/webkit_handles.h"
#include "runtime/reply_guard.h"

namespace quillmar::shell {
namespace {

// One pending answer to the page. Lives on the heap from the call until its answer has been
// given on the main thread, so that WebKit's reply object is only ever touched there.
struct PendingReply {
  ScriptMessageReplyHandle reply;
  platform::GObjectHandle<JSCContext> context;
  Result<std::string> result = std::string("null");

  void answer() {
    if (result.ok()) {
      platform::GObjectHandle<JSCValue> value(jsc_value_new_string(context.get(), result->c_str()));
      webkit_script_message_reply_return_value(reply.get(), value.get());
    } else {
      webkit_script_message_reply_return_error_message(reply.get(), result.error().c_str());
    }
  }
};

}  // namespace

ReplyCallback answer_on_main_thread(WebKitScriptMessageReply* reply, JSCValue* message) {
  auto pending =
      std::make_shared<std::unique_ptr<PendingReply>>(std::make_unique<PendingReply>(PendingReply{
          ScriptMessageReplyHandle(webkit_script_message_reply_ref(reply)),
          platform::GObjectHandle<JSCContext>(
              JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))),
      }));
  // The guard delivers exactly one answer: the first one given, or, when every holder of the
  // call is dropped without answering, kUnanswered. The main loop owns the pending reply from
  // then on and frees it once it has answered.
  return runtime::ReplyGuard<Result<std::string>>(
      [pending](Result<std::string> result) {
        PendingReply* owned = pending->release();
        owned->result = std::move(result);
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer p) -> gboolean {
              static_cast<PendingReply*>(p)->answer();
              return G_SOURCE_REMOVE;
            },
            owned, [](gpointer p) { delete static_cast<PendingReply*>(p); });
      },
      Error{kUnanswered});
}

}  // namespace quillmar::shell
