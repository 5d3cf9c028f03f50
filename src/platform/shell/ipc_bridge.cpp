/*
 * Takes messages from the page, decides whether to answer them, and sends events back. attach
 * injects the bootstrap script and connects on_message; each message then passes authentic_call,
 * which checks address and token, before handle picks the work for its right. The reply callback
 * travels along and is answered where the result is known. listeners_ links the two directions:
 * change_listener updates it, deliver_event reads it and page_replaced empties it. An early reply
 * must be set before attach, since the script is built there.
 */
#include "platform/shell/ipc_bridge.h"

#include <exception>
#include <new>

#include "platform/linux/glib_handles.h"
#include "platform/shell/bootstrap_script.h"
#include "platform/shell/call_message.h"
#include "platform/shell/call_token.h"
#include "platform/shell/webkit_handles.h"

namespace quillmar::shell {
namespace {

constexpr const char* kForeignCaller = "Quillmar answers calls only from its own page.";

// Null stands for a missing key and for a value of another type. The pointer leads into the
// object, so it is valid only while the object lives unchanged.
const std::string* string_member(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return nullptr;
  return found->get_ptr<const std::string*>();
}

}  // namespace

IpcBridge::IpcBridge(const ShellConfiguration& configuration, DeepLinkQueue& deep_links)
    : configuration_(configuration), deep_links_(deep_links), call_token_(new_call_token()) {}

void IpcBridge::attach(WebKitWebView* view) {
  view_ = view;
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  inject_bootstrap(manager);
  const std::string signal =
      std::string("script-message-with-reply-received::") + kMessageHandlerName;
  // Connected before the registration, so that no message can arrive while nobody receives it.
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, kMessageHandlerName, nullptr);
}

void IpcBridge::inject_bootstrap(WebKitUserContentManager* manager) {
  // Scripts add up in the manager; without the removal the old one, with its early reply, would
  // run in later pages too.
  if (bootstrap_) webkit_user_content_manager_remove_script(manager, bootstrap_.get());
  const std::string source = bootstrap_script(call_token_, early_reply_ ? &*early_reply_ : nullptr);
  // Only our own pages get the bridge; a page of any other origin never sees it.
  const std::string own_pages = own_pages_pattern(configuration_.page_origin);
  const gchar* const allow_list[] = {own_pages.c_str(), nullptr};
  bootstrap_.reset(webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list,
                                          nullptr));
  webkit_user_content_manager_add_script(manager, bootstrap_.get());
}

void IpcBridge::page_replaced() {
  listeners_.clear();
  // Keeps the queue's flag in step with the listener table, which is now empty.
  deep_links_.set_page_listening(false);
}

gboolean IpcBridge::on_message(WebKitUserContentManager*, JSCValue* message,
                               WebKitScriptMessageReply* reply, gpointer data) {
  auto* self = static_cast<IpcBridge*>(data);
  const ReplyCallback answer = answer_on_main_thread(reply, message);
  if (!self->first_call_seen_) {
    self->first_call_seen_ = true;
    if (self->first_call_observer_) self->first_call_observer_();
  }
  // The page that calls has taken the early reply or let it go; a page loaded later must ask.
  if (self->early_reply_ && self->view_ != nullptr) {
    // Reset before the injection, which reads early_reply_ and would otherwise write it into the
    // new script.
    self->early_reply_.reset();
    self->inject_bootstrap(webkit_web_view_get_user_content_manager(self->view_));
  }
  auto call = self->authentic_call(message);
  if (!call.ok()) {
    answer(call.take_error());
    return TRUE;
  }
  try {
    // handle takes its own copy of answer, so the catch blocks can still reply.
    self->handle(*call, answer);
  } catch (const std::exception& error) {
    answer(Error{std::string("The shell could not handle the call: ") + error.what()});
  } catch (...) {
    answer(Error{"The shell could not handle the call."});
  }
  return TRUE;
}

Result<Json> IpcBridge::authentic_call(JSCValue* message) const {
  if (!sender_is_our_page()) return Error{kForeignCaller};
  if (!jsc_value_is_string(message)) return Error{kMalformedCall};
  Result<Json> call = Error{kMalformedCall};
  try {
    platform::GCharHandle text(jsc_value_to_string(message));
    call = read_call_message(text.get());
  } catch (const std::bad_alloc&) {
    return Error{"The shell has not enough memory for the call."};
  }
  if (!call.ok()) return call;
  // A subframe, or a script that went around the bootstrap, has no token.
  const std::string* token = string_member(*call, "token");
  if (token == nullptr || !is_call_token(*token, call_token_)) return Error{kForeignCaller};
  return call;
}

bool IpcBridge::sender_is_our_page() const {
  if (view_ == nullptr) return false;
  const char* uri = webkit_web_view_get_uri(view_);
  if (uri == nullptr) return false;
  const std::string prefix = configuration_.page_origin + "/";
  return std::string_view(uri).starts_with(prefix);
}

void IpcBridge::handle(const Json& call, ReplyCallback reply) {
  // Relies on a string member "right" being there; the pointer is not tested.
  const std::string& name = *string_member(call, "right");
  const auto right = find_page_right(name);
  if (!right) return reply(Error{refusal_message(name)});
  switch (*right) {
    case PageRight::kInvoke:
      return invoke(call, std::move(reply));
    case PageRight::kEventListen:
    case PageRight::kEventUnlisten:
      return change_listener(*right, call, std::move(reply));
    case PageRight::kEventEmit:
      return emit(call, std::move(reply));
    case PageRight::kDeepLinkGetCurrent: {
      const auto links = deep_links_.current();
      // Replies are JSON text, so having no link is the word null, not an empty string.
      return reply(links ? Json(*links).dump() : std::string("null"));
    }
    case PageRight::kAppName:
      return reply(Json(configuration_.product_name).dump());
    case PageRight::kAppVersion:
      return reply(Json(configuration_.version).dump());
    case PageRight::kAppIdentifier:
      return reply(Json(configuration_.identifier).dump());
    case PageRight::kWindowInnerSize:
      return reply(inner_size().dump());
  }
  // Each case above returns, so this answers only a right that has no case.
  reply(Error{refusal_message(name)});
}

void IpcBridge::invoke(const Json& call, ReplyCallback reply) {
  const std::string* command = string_member(call, "command");
  if (command == nullptr) return reply(Error{"A command name must be a string."});
  const auto args = call.find("args");
  const Json arguments = args == call.end() ? Json::object() : *args;
  if (!invoke_) return reply(Error{"Commands are not available yet."});
  invoke_(*command, arguments, std::move(reply));
}

void IpcBridge::change_listener(PageRight right, const Json& call, ReplyCallback reply) {
  const std::string* event = string_member(call, "event");
  const auto id = call.find("id");
  if (event == nullptr || id == call.end() || !id->is_number()) {
    return reply(Error{"An event name must be a string."});
  }
  if (right == PageRight::kEventListen) {
    listeners_.listen(*event, id->get<double>());
  } else {
    listeners_.unlisten(*event, id->get<double>());
  }
  // Asks the table rather than going by the right: an unlisten may leave other listeners of the
  // event.
  if (*event == kDeepLinkEvent) deep_links_.set_page_listening(listeners_.has(kDeepLinkEvent));
  reply(std::string("null"));
}

void IpcBridge::emit(const Json& call, ReplyCallback reply) {
  const std::string* event = string_member(call, "event");
  if (event == nullptr) return reply(Error{"An event name must be a string."});
  const auto payload = call.find("payload");
  deliver_event(*event, payload == call.end() ? Json() : *payload);
  reply(std::string("null"));
}

Json IpcBridge::inner_size() const {
  GtkAllocation allocation{};
  // view_ is set here, since sender_is_our_page refuses a call without a view. GTK measures in its
  // own logical pixels, not device pixels.
  gtk_widget_get_allocation(GTK_WIDGET(view_), &allocation);
  return Json{{"width", allocation.width}, {"height", allocation.height}};
}

bool IpcBridge::deliver_event(std::string_view event, const Json& payload) {
  if (view_ == nullptr || !listeners_.has(event)) return false;
  // Both arguments are written as JSON, so a quote in them cannot end the string early: the event
  // a"b becomes "a\"b" in the script. Bytes in the payload that are not UTF-8 are replaced, where
  // a plain dump would throw.
  const std::string script = std::string("window.") + kDeliverEventFunction + "(" +
                             Json(std::string(event)).dump() + ", " +
                             payload.dump(-1, ' ', false, Json::error_handler_t::replace) + ");";
  // The script runs later and no callback is given, so true means handed over, not received.
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
  return true;
}

}  // namespace quillmar::shell
