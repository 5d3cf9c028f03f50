// IpcBridge: carries the page's calls in and the replies out over the `quillmar` script message
// handler with reply. A call is answered only when it comes from the page of our own origin in
// the main view and carries this run's token (call_token.h), and only within the page's rights
// (page_rights.h). Replies built on other threads are marshalled back to the main thread before
// they touch WebKit (script_reply.h). Main thread, except that the reply callbacks it hands out
// may be called from any thread, exactly once.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shell/bootstrap_script.h"
#include "platform/shell/deep_link_queue.h"
#include "platform/shell/page_listeners.h"
#include "platform/shell/page_rights.h"
#include "platform/shell/script_reply.h"
#include "platform/shell/shell_configuration.h"
#include "platform/shell/webkit_handles.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::shell {

using InvokeHandler =
    std::function<void(std::string_view command, const Json& arguments, ReplyCallback reply)>;

class IpcBridge {
 public:
  IpcBridge(const ShellConfiguration& configuration, DeepLinkQueue& deep_links);
  IpcBridge(const IpcBridge&) = delete;
  IpcBridge& operator=(const IpcBridge&) = delete;

  void set_invoke_handler(InvokeHandler handler) { invoke_ = std::move(handler); }
  // Called once, when the first call arrives (for the start-up benchmark).
  void set_first_call_observer(std::function<void()> observer) {
    first_call_observer_ = std::move(observer);
  }

  // A reply the page's first call may take without asking (bootstrap_script.h); before attach.
  // The first page that calls has used it or dropped it: later pages start without it.
  void set_early_reply(EarlyReply reply) { early_reply_ = std::move(reply); }

  // Injects the bootstrap script and registers the handler on the view's content manager.
  void attach(WebKitWebView* view);
  // The view is gone; later replies are dropped.
  void detach() { view_ = nullptr; }
  // A new document replaced the page: its listeners are gone.
  void page_replaced();

  // Hands an event to the page's listeners of `event`. Returns false when none listens.
  bool deliver_event(std::string_view event, const Json& payload);

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* message,
                             WebKitScriptMessageReply* reply, gpointer self);
  // The call in `message` when it is one the bridge answers, else the message to answer with.
  Result<Json> authentic_call(JSCValue* message) const;
  bool sender_is_our_page() const;
  // Injects the bootstrap script, with the early reply when one is held.
  void inject_bootstrap(WebKitUserContentManager* manager);
  // Answers one authentic call; `reply` is called exactly once, on the main thread or off it.
  void handle(const Json& call, ReplyCallback reply);

  // One per kind of right.
  void invoke(const Json& call, ReplyCallback reply);
  void change_listener(PageRight right, const Json& call, ReplyCallback reply);
  void emit(const Json& call, ReplyCallback reply);
  Json inner_size() const;

  const ShellConfiguration& configuration_;
  DeepLinkQueue& deep_links_;
  WebKitWebView* view_ = nullptr;
  InvokeHandler invoke_;
  std::function<void()> first_call_observer_;
  bool first_call_seen_ = false;
  const std::string call_token_;
  std::optional<EarlyReply> early_reply_;
  UserScriptHandle bootstrap_;
  PageListeners listeners_;
};

}  // namespace quillmar::shell
