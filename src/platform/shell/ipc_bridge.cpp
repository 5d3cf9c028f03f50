#include "platform/shell/ipc_bridge.h"

#include <sys/random.h>

#include <array>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/linux/glib_handles.h"
#include "platform/shell/bootstrap_script.h"
#include "platform/shell/call_message.h"
#include "platform/shell/page_rights.h"
#include "runtime/reply_guard.h"

namespace quillmar::shell {
namespace {

// One pending answer to the page. Lives on the heap from the call until its answer has been
// given on the main thread, so that WebKit's reply object is only ever touched there.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  Result<std::string> result = std::string("null");

  ~PendingReply() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }

  void answer() {
    if (result.ok()) {
      platform::GObjectHandle<JSCValue> value(jsc_value_new_string(context, result->c_str()));
      webkit_script_message_reply_return_value(reply, value.get());
    } else {
      webkit_script_message_reply_return_error_message(reply, result.error().c_str());
    }
  }
};

const std::string* string_member(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return nullptr;
  return found->get_ptr<const std::string*>();
}

// The answer of a call that every holder dropped without answering.
constexpr const char* kUnanswered = "The call ended without an answer.";
constexpr const char* kForeignCaller = "Quillmar answers calls only from its own page.";

// A new random call token for this run: 32 hexadecimal digits.
std::string new_call_token() {
  std::array<unsigned char, 16> bytes{};
  if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("The system gave no random bytes for the page's call token.");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (const unsigned char byte : bytes) {
    token += kDigits[byte >> 4];
    token += kDigits[byte & 0xf];
  }
  return token;
}

// Compares without stopping at the first difference, so that timing tells nothing of the token.
bool same_token(std::string_view given, std::string_view expected) {
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i)
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return difference == 0;
}

}  // namespace

IpcBridge::IpcBridge(const ShellConfiguration& configuration, DeepLinkQueue& deep_links)
    : configuration_(configuration), deep_links_(deep_links), call_token_(new_call_token()) {}

void IpcBridge::attach(WebKitWebView* view) {
  view_ = view;
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  const std::string source = bootstrap_script(call_token_);
  // Only our own pages get the bridge; a page of any other origin never sees it.
  const std::string own_pages = own_pages_pattern(configuration_.page_origin);
  const gchar* const allow_list[] = {own_pages.c_str(), nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  const std::string signal =
      std::string("script-message-with-reply-received::") + kMessageHandlerName;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, kMessageHandlerName, nullptr);
}

void IpcBridge::page_replaced() {
  listeners_.clear();
  deep_links_.set_page_listening(false);
}

gboolean IpcBridge::on_message(WebKitUserContentManager*, JSCValue* message,
                               WebKitScriptMessageReply* reply, gpointer data) {
  auto* self = static_cast<IpcBridge*>(data);
  auto* pending = new PendingReply{webkit_script_message_reply_ref(reply),
                                   JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))};
  // The guard delivers exactly one answer: the first one given, or, when every holder of the
  // call is dropped without answering, kUnanswered. The answer is given on the main thread,
  // which also frees the pending reply.
  const ReplyCallback answer = runtime::ReplyGuard<Result<std::string>>(
      [pending](Result<std::string> result) {
        pending->result = std::move(result);
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer p) -> gboolean {
              static_cast<PendingReply*>(p)->answer();
              return G_SOURCE_REMOVE;
            },
            pending, [](gpointer p) { delete static_cast<PendingReply*>(p); });
      },
      Error{kUnanswered});

  if (!self->first_call_seen_) {
    self->first_call_seen_ = true;
    if (self->first_call_observer_) self->first_call_observer_();
  }
  if (!self->sender_is_our_page()) {
    answer(Error{kForeignCaller});
    return TRUE;
  }
  if (!jsc_value_is_string(message)) {
    answer(Error{kMalformedCall});
    return TRUE;
  }
  Result<Json> parsed = Error{kMalformedCall};
  try {
    platform::GCharHandle text(jsc_value_to_string(message));
    parsed = read_call_message(text.get());
  } catch (const std::bad_alloc&) {
    parsed = Error{"The shell has not enough memory for the call."};
  }
  if (!parsed.ok()) {
    answer(parsed.take_error());
    return TRUE;
  }
  // A subframe, or a script that went around the bootstrap, has no token.
  const std::string* token = string_member(*parsed, "token");
  if (token == nullptr || !same_token(*token, self->call_token_)) {
    answer(Error{kForeignCaller});
    return TRUE;
  }
  try {
    self->handle(*parsed, answer);
  } catch (const std::exception& error) {
    answer(Error{std::string("The shell could not handle the call: ") + error.what()});
  } catch (...) {
    answer(Error{"The shell could not handle the call."});
  }
  return TRUE;
}

bool IpcBridge::sender_is_our_page() const {
  if (view_ == nullptr) return false;
  const char* uri = webkit_web_view_get_uri(view_);
  if (uri == nullptr) return false;
  const std::string prefix = configuration_.page_origin + "/";
  return std::string_view(uri).starts_with(prefix);
}

Json IpcBridge::inner_size() const {
  GtkAllocation allocation{};
  gtk_widget_get_allocation(GTK_WIDGET(view_), &allocation);
  return Json{{"width", allocation.width}, {"height", allocation.height}};
}

void IpcBridge::handle(const Json& message, ReplyCallback reply) {
  const std::string& name = *string_member(message, "right");
  const auto right = find_page_right(name);
  if (!right) {
    reply(Error{refusal_message(name)});
    return;
  }
  switch (*right) {
    case PageRight::kInvoke: {
      const std::string* command = string_member(message, "command");
      if (command == nullptr) {
        reply(Error{"A command name must be a string."});
        return;
      }
      const auto args = message.find("args");
      const Json arguments = args == message.end() ? Json::object() : *args;
      if (!invoke_) {
        reply(Error{"Commands are not available yet."});
        return;
      }
      auto observed = [this, command_name = *command,
                       reply = std::move(reply)](Result<std::string> result) {
        const bool ok = result.ok();
        reply(std::move(result));
        if (reply_observer_) {
          // The observer runs on the main thread, after the answer is queued.
          auto* call =
              new std::pair<IpcBridge*, std::pair<std::string, bool>>(this, {command_name, ok});
          g_main_context_invoke_full(
              nullptr, G_PRIORITY_DEFAULT_IDLE,
              [](gpointer p) -> gboolean {
                auto* c = static_cast<std::pair<IpcBridge*, std::pair<std::string, bool>>*>(p);
                c->first->reply_observer_(c->second.first, c->second.second);
                return G_SOURCE_REMOVE;
              },
              call,
              [](gpointer p) {
                delete static_cast<std::pair<IpcBridge*, std::pair<std::string, bool>>*>(p);
              });
        }
      };
      invoke_(*command, arguments, std::move(observed));
      return;
    }
    case PageRight::kEventListen:
    case PageRight::kEventUnlisten: {
      const std::string* event = string_member(message, "event");
      const auto id = message.find("id");
      if (event == nullptr || id == message.end() || !id->is_number()) {
        reply(Error{"An event name must be a string."});
        return;
      }
      if (*right == PageRight::kEventListen) {
        listeners_[*event][id->get<double>()] = true;
      } else if (auto found = listeners_.find(*event); found != listeners_.end()) {
        found->second.erase(id->get<double>());
        if (found->second.empty()) listeners_.erase(found);
      }
      if (*event == kDeepLinkEvent)
        deep_links_.set_page_listening(listeners_.contains(kDeepLinkEvent));
      reply(std::string("null"));
      return;
    }
    case PageRight::kEventEmit: {
      const std::string* event = string_member(message, "event");
      if (event == nullptr) {
        reply(Error{"An event name must be a string."});
        return;
      }
      const auto payload = message.find("payload");
      deliver_event(*event, payload == message.end() ? Json() : *payload);
      reply(std::string("null"));
      return;
    }
    case PageRight::kDeepLinkGetCurrent: {
      const auto links = deep_links_.current();
      reply(links ? Json(*links).dump() : std::string("null"));
      return;
    }
    case PageRight::kAppName:
      reply(Json(configuration_.product_name).dump());
      return;
    case PageRight::kAppVersion:
      reply(Json(configuration_.version).dump());
      return;
    case PageRight::kAppIdentifier:
      reply(Json(configuration_.identifier).dump());
      return;
    case PageRight::kWindowInnerSize:
      reply(inner_size().dump());
      return;
  }
  reply(Error{refusal_message(name)});
}

bool IpcBridge::deliver_event(std::string_view event, const Json& payload) {
  if (view_ == nullptr || !listeners_.contains(event)) return false;
  const std::string script = std::string("window.") + kDeliverEventFunction + "(" +
                             Json(std::string(event)).dump() + ", " +
                             payload.dump(-1, ' ', false, Json::error_handler_t::replace) + ");";
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
  return true;
}

}  // namespace quillmar::shell
