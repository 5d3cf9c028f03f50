#include "app/desktop_notifications.h"

#include "platform/linux/desktop_notification.h"

namespace quillmar::app {

// A notification nobody can show is not reported again: the caller has already printed it.
void DesktopNotifications::notify(std::string_view summary, std::string_view body) {
  static_cast<void>(platform::show_desktop_notification(summary, body));
}

}  // namespace quillmar::app
