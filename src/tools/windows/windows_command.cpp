/*
 * Turns the argument list into a WindowsCommand or an error message. The two one-word commands
 * must stand alone, and whatever is neither of them nor a close with a time and at least one id
 * gets the usage text. For close, the time is checked first, then the ids in the order given, then
 * their number, so the first fault met is the one reported.
 */
#include "tools/windows/windows_command.h"

#include <algorithm>

#include "tools/windows/window_snapshot.h"

namespace quillmar::tools {

namespace {

constexpr int kMaxCloseSeconds = 60;

Result<std::chrono::seconds> read_seconds(const std::string& text) {
  // At most two digits reach std::stoi, so it can neither throw nor overflow. Other text becomes 0
  // and fails the range check, as "005" does by its length.
  const bool digits =
      !text.empty() && text.size() <= 2 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int seconds = digits ? std::stoi(text) : 0;
  if (seconds < 1 || seconds > kMaxCloseSeconds) {
    return Error{"The waiting time must be a whole number of seconds from 1 to " +
                 std::to_string(kMaxCloseSeconds)};
  }
  return std::chrono::seconds(seconds);
}

}  // namespace

Result<WindowsCommand> parse_windows_arguments(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && arguments[0] == "snapshot") {
    return WindowsCommand{WindowsCommand::Kind::kSnapshot, {}, {}};
  }
  if (arguments.size() == 1 && arguments[0] == "arrange") {
    return WindowsCommand{WindowsCommand::Kind::kArrange, {}, {}};
  }
  if (arguments.size() < 3 || arguments[0] != "close") return Error{kWindowsUsage};
  auto wait = read_seconds(arguments[1]);
  if (!wait.ok()) return wait.take_error();
  WindowsCommand command{WindowsCommand::Kind::kClose, *wait, {}};
  for (auto id = arguments.begin() + 2; id != arguments.end(); ++id) {
    if (!is_window_id(*id)) return Error{"Not a window id: " + outside_text(*id)};
    if (std::find(command.ids.begin(), command.ids.end(), *id) != command.ids.end()) {
      return Error{"The window " + *id + " is named twice"};
    }
    command.ids.push_back(*id);
  }
  if (command.ids.size() > kMaxWindows) {
    return Error{"At most " + std::to_string(kMaxWindows) + " windows can be closed at once"};
  }
  return command;
}

}  // namespace quillmar::tools
