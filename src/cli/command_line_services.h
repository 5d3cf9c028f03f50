// What the program hands the subcommands: the platform's services for their sessions, and the
// desktop's notifications. Both outlive the subcommand.
#pragma once

#include "cli/desktop_notifier.h"
#include "session/services.h"

namespace quillmar::cli {

struct CommandLineServices {
  const session::PlatformServices& platform;
  DesktopNotifier& notifier;
};

}  // namespace quillmar::cli
