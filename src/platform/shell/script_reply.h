// The answer to one call of the page: WebKit's reply object wrapped as a ReplyCallback. The
// callback may be called from any thread; the answer is given on the main thread, which is the
// only one that touches the reply. When every copy of the callback is dropped without an answer,
// the page is told that the call ended without one. Main thread to create.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "support/result.h"

namespace quillmar::shell {

// A reply: the result as JSON text, or one message.
using ReplyCallback = std::function<void(Result<std::string>)>;

// The answer of a call that every holder dropped without answering.
inline constexpr char kUnanswered[] = "The call ended without an answer.";

// Answers `reply`, whose message came from `message`'s JavaScript context, exactly once.
ReplyCallback answer_on_main_thread(WebKitScriptMessageReply* reply, JSCValue* message);

}  // namespace quillmar::shell
