// quillmar-windows: lists, arranges and closes the session's windows for window layouts, in a
// process of its own so that a window manager that hangs or a crash cannot take the program down.
// JSON on standard output; exit status 0 when done, 1 with a one-line reason on standard error
// when it failed, 3 with the reason when this session offers no way to work with its windows.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "support/bounded_read.h"
#include "support/json.h"
#include "tools/windows/window_system.h"
#include "tools/windows/windows_command.h"
#include "tools/windows/x11_window_system.h"

namespace {

namespace tools = quillmar::tools;

constexpr int kFailed = 1;
constexpr int kUnavailable = 3;
// A plan of the largest size allowed is far smaller.
constexpr std::size_t kMaxPlanBytes = 1 << 20;

int fail(int status, std::string reason) {
  for (char& c : reason) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::cerr << reason << '\n';
  return status;
}

// The window system of this session; the message says why there is none.
quillmar::Result<std::unique_ptr<tools::WindowSystem>> connect_window_system() {
  return tools::X11WindowSystem::connect();
}

quillmar::Result<tools::ArrangePlan> read_plan() {
  auto text = quillmar::bounded_read::read_to_end(STDIN_FILENO, kMaxPlanBytes);
  if (const auto* failure = std::get_if<quillmar::bounded_read::ReadError>(&text)) {
    return quillmar::Error{"The arrange plan could not be read: " +
                           quillmar::bounded_read::describe(*failure)};
  }
  return tools::parse_arrange_plan(std::get<std::string>(text));
}

int reply(const quillmar::OrderedJson& json) {
  std::cout << quillmar::json::write_compact(json) << '\n' << std::flush;
  return std::cout.good() ? 0 : fail(kFailed, "The reply could not be written");
}

int run(const tools::WindowsCommand& command) {
  using Kind = tools::WindowsCommand::Kind;
  // The plan is read before connecting: a bad one needs no window system to be refused.
  std::optional<tools::ArrangePlan> plan;
  if (command.kind == Kind::kArrange) {
    auto read = read_plan();
    if (!read.ok()) return fail(kFailed, read.error());
    plan = std::move(*read);
  }
  auto system = connect_window_system();
  if (!system.ok()) return fail(kUnavailable, system.error());
  switch (command.kind) {
    case Kind::kSnapshot: {
      auto snapshot = (*system)->snapshot();
      return snapshot.ok() ? reply(tools::to_json(*snapshot)) : fail(kFailed, snapshot.error());
    }
    case Kind::kArrange: {
      auto outcomes = (*system)->arrange(*plan);
      return outcomes.ok() ? reply(tools::to_json(*outcomes)) : fail(kFailed, outcomes.error());
    }
    case Kind::kClose: {
      auto outcome = (*system)->request_close(command.ids, command.wait);
      return outcome.ok() ? reply(tools::to_json(*outcome)) : fail(kFailed, outcome.error());
    }
  }
  return fail(kFailed, "Unknown command");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto command = tools::parse_windows_arguments(arguments);
  if (!command.ok()) return fail(kFailed, command.error());
  try {
    return run(*command);
  } catch (const std::exception& error) {
    return fail(kFailed, std::string("Unexpected failure: ") + error.what());
  }
}
