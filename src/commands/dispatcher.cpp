/*
 * Takes a call through name lookup, argument extraction, handler lookup and the handler's own
 * check, and answers with an error at the first step that fails. Only then does the body run,
 * either on the calling thread or as a runtime task. Both ways go through run_guarded and answer
 * through the same reply guard.
 */
#include "commands/dispatcher.h"

#include <exception>
#include <memory>

#include "runtime/reply_guard.h"

namespace quillmar::commands {
namespace {

// The one place where a stray exception from a command body becomes a reply.
Reply run_guarded(const Handler& handler, const Arguments& arguments) {
  try {
    return handler.run(arguments);
  } catch (const std::exception& error) {
    return Error{std::string("Unexpected failure: ") + error.what()};
  } catch (...) {
    return Error{"Unexpected failure"};
  }
}

}  // namespace

std::string no_such_command(std::string_view name) {
  return "command " + std::string(name) + " not found";
}

std::string not_available(std::string_view name) {
  return "The command " + std::string(name) + " is not available in this build of Quillmar.";
}

Dispatcher::Dispatcher(runtime::Runtime& runtime, HandlerMap handlers)
    : runtime_(runtime), handlers_(std::make_shared<const HandlerMap>(std::move(handlers))) {}

void Dispatcher::dispatch(std::string_view name, const Json& arguments,
                          ReplyCallback callback) const {
  // Created before the first check, so that every way out has something to answer through;
  // kUnanswered is the reply if the call is dropped.
  const runtime::ReplyGuard<Reply> reply(std::move(callback), Error{kUnanswered});
  const CommandSpec* command = find_command(name);
  if (command == nullptr) return reply(Error{no_such_command(name)});

  auto extracted = Arguments::extract(*command, arguments);
  if (!extracted.ok()) return reply(extracted.take_error());

  // Looked up after extraction, so a call with bad arguments gets the argument error even when its
  // command is unbound.
  const auto bound = handlers_->find(name);
  if (bound == handlers_->end()) return reply(Error{not_available(name)});
  const Handler& handler = bound->second;
  if (handler.check_arguments) {
    if (auto shape = handler.check_arguments(*extracted); !shape.ok()) {
      return reply(shape.take_error());
    }
  }

  if (command->placement == Placement::kInline) {
    return reply(run_guarded(handler, *extracted));
  }
  // std::function needs copyable state; the arguments travel in a shared_ptr.
  auto shared_arguments = std::make_shared<Arguments>(std::move(extracted).value());
  try {
    // The captured map pointer keeps the handler reference valid if the dispatcher is destroyed
    // before the task runs. The task also carries its own copy of the guard, which outlasts this
    // function.
    runtime_.spawn([handlers = handlers_, &handler, shared_arguments, reply] {
      reply(run_guarded(handler, *shared_arguments));
    });
  } catch (const std::exception& error) {
    reply(Error{std::string("Unexpected failure: ") + error.what()});
  }
}

}  // namespace quillmar::commands
