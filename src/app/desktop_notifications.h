// The command line's notifications, shown through the desktop's notification server.
#pragma once

#include "cli/desktop_notifier.h"

namespace quillmar::app {

class DesktopNotifications final : public cli::DesktopNotifier {
 public:
  void notify(std::string_view summary, std::string_view body) override;
};

}  // namespace quillmar::app
