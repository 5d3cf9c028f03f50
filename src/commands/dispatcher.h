// Dispatcher: matches a call's name against the command table, extracts its arguments and runs
// the bound handler where the table places it, answering the reply callback exactly once.
// `dispatch` may be called from any thread and never blocks on command work; replies of async
// commands arrive on a task thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "commands/arguments.h"
#include "commands/reply_value.h"
#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"

namespace quillmar::commands {

// A command's reply: its JSON result, or exactly one message. Results keep the key order in which
// their records were written.
using Reply = Result<ReplyValue>;
using ReplyCallback = std::function<void(Reply)>;

struct Handler {
  using Run = std::function<Reply(const Arguments&)>;
  using Check = std::function<Status(const Arguments&)>;
  Handler() = default;
  Handler(Run run_body, Check check = {})
      : run(std::move(run_body)), check_arguments(std::move(check)) {}

  Run run;
  // Optional deeper check of the arguments' shape (for example the members of an array of
  // records). A failure is answered with the bridge's argument error before `run`.
  Check check_arguments;
};

using HandlerMap = std::map<std::string, Handler, std::less<>>;

class Dispatcher {
 public:
  Dispatcher(runtime::Runtime& runtime, HandlerMap handlers);

  void dispatch(std::string_view name, const Json& arguments, ReplyCallback reply) const;

 private:
  runtime::Runtime& runtime_;
  std::shared_ptr<const HandlerMap> handlers_;
};

// The answer of a call whose command was dropped before it could answer.
inline constexpr const char* kUnanswered = "The command was stopped before it finished.";

// The bridge's own error for a name that is not in the table.
std::string no_such_command(std::string_view name);
// The honest reply of a command whose work this build does not contain.
std::string not_available(std::string_view name);

}  // namespace quillmar::commands
