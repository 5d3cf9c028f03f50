/*
 * Turns each window request into one run of the helper program and its output into a typed reply.
 * Commands and window ids go as arguments, a plan as JSON on standard input. verdict() settles
 * whether the run succeeded before a reply is parsed, so callers get either a value or a reason to
 * show.
 */
#include "window_layouts/process_window_system.h"

#include "support/process.h"
#include "support/text.h"
#include "support/utf8.h"

namespace quillmar::window_layouts {
namespace {

// The helper's verdict: its standard output when it succeeded, else its one line of reason
// (exit 3: not available in this session; exit 1: failed).
Result<std::string> verdict(Result<process::Output> ran, std::chrono::seconds deadline) {
  if (!ran.ok()) return Error{"The window helper could not be started: " + ran.error()};
  // A run that was cut short is ruled out before its exit status and output are looked at, so a
  // partial reply is not parsed.
  if (ran->timed_out) {
    return Error{"The window helper did not answer within " + std::to_string(deadline.count()) +
                 " seconds and was stopped"};
  }
  if (ran->stopped) return Error{"Quillmar quit before the window helper finished"};
  if (ran->status.success()) return std::move(ran->standard_output);
  std::string reason(text::trim_white_space(utf8::decode_lossy(ran->standard_error)));
  // A helper that ends without a word would leave an empty message, so its exit status is
  // described instead.
  if (reason.empty()) reason = "The window helper ended with " + ran->status.describe();
  return Error{std::move(reason)};
}

}  // namespace

Result<Snapshot> ProcessWindowSystem::snapshot() {
  auto reply = verdict(process::run(program_, {"snapshot"}, kHelperDeadline), kHelperDeadline);
  if (!reply.ok()) return reply.take_error();
  return read_snapshot(*reply);
}

Result<std::vector<ArrangeOutcome>> ProcessWindowSystem::arrange(const ArrangePlan& plan) {
  const std::string input = json::write_compact(to_json(plan));
  auto reply = verdict(
      process::run_with_input(program_, {"arrange"}, process::InputText{input}, kHelperDeadline),
      kHelperDeadline);
  if (!reply.ok()) return reply.take_error();
  return read_arrange_reply(*reply);
}

Result<CloseReply> ProcessWindowSystem::request_close(const std::vector<std::string>& ids,
                                                      std::chrono::seconds wait) {
  std::vector<std::string> arguments = {"close", std::to_string(wait.count())};
  arguments.insert(arguments.end(), ids.begin(), ids.end());
  // The helper spends up to `wait` on the windows, so its deadline lies beyond that: a wait of 10
  // s gives 25 s.
  const auto deadline = kHelperDeadline + wait;
  auto reply = verdict(process::run(program_, arguments, deadline), deadline);
  if (!reply.ok()) return reply.take_error();
  return read_close_reply(*reply);
}

}  // namespace quillmar::window_layouts
