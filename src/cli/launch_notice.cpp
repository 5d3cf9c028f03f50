#include "cli/launch_notice.h"

#include "cli/texts.h"
#include "platform/linux/desktop_notification.h"

namespace quillmar::cli {
namespace {

// Nobody may be there to show it (a terminal, a session without a notification server): the
// lines on standard error are then all there is, so a failure here is not reported again.
void notify(const std::string& summary, const std::string& body) {
  static_cast<void>(platform::show_desktop_notification(summary, body));
}

}  // namespace

void notify_launch_failed(std::string_view subject, std::string_view message) {
  notify("Could not launch " + texts::single_line(subject), std::string(message));
}

void notify_not_opened(std::string_view workspace_name, const std::vector<std::string>& lines) {
  std::string body;
  for (const auto& line : lines) body += (body.empty() ? "" : "\n") + line;
  notify("Some of " + texts::single_line(workspace_name) + " did not open", body);
}

}  // namespace quillmar::cli
