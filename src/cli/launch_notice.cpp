/*
 * Words the two desktop notifications of a launch and hands them to the notifier, passing subject
 * and workspace name through `single_line` and leaving the body's lines as the caller built them.
 */
#include "cli/launch_notice.h"

#include "cli/texts.h"

namespace quillmar::cli {

void notify_launch_failed(DesktopNotifier& notifier, std::string_view subject,
                          std::string_view message) {
  notifier.notify("Could not launch " + texts::single_line(subject), message);
}

void notify_not_opened(DesktopNotifier& notifier, std::string_view workspace_name,
                       const std::vector<std::string>& lines) {
  std::string body;
  // The line break goes before each line after the first, so the body never ends in one.
  for (const auto& line : lines) body += (body.empty() ? "" : "\n") + line;
  notifier.notify("Some of " + texts::single_line(workspace_name) + " did not open", body);
}

}  // namespace quillmar::cli
