// GnomeShellWindowSystem: the windows of a GNOME Shell session (Wayland and XWayland alike),
// through the Quillmar Windows extension's D-Bus object on the session bus. The extension serves
// only the quillmar-windows installed with it. The shell applies requests on its own time, so
// arrange and close watch fresh snapshots until the windows are where asked or gone.
#pragma once

#include <gio/gio.h>

#include <memory>

#include "platform/linux/glib_handles.h"
#include "support/result.h"
#include "tools/windows/window_system.h"

namespace quillmar::tools {

// Why a GNOME Shell session offers no window layouts: the shell runs, the extension does not.
inline constexpr const char* kEnableGnomeShellExtension =
    "GNOME Shell's Quillmar Windows extension (windows@quillmar.app) is not enabled: enable it "
    "in Extensions, then log out and in again, to arrange windows in this Wayland session";

class GnomeShellWindowSystem final : public WindowSystem {
 public:
  // Connects to the session bus and checks that the extension's object is there. The message
  // says why not: no session bus, no GNOME Shell, or kEnableGnomeShellExtension.
  [[nodiscard]] static Result<std::unique_ptr<WindowSystem>> connect();

  Result<Snapshot> snapshot() override;
  Result<std::vector<WindowOutcome>> arrange(const ArrangePlan& plan) override;
  Result<CloseOutcome> request_close(const std::vector<std::string>& ids,
                                     std::chrono::seconds wait) override;

 private:
  explicit GnomeShellWindowSystem(platform::GObjectHandle<GDBusConnection> bus)
      : bus_(std::move(bus)) {}

  // Calls a method of the extension's interface; the reply, or the reason the call failed.
  Result<platform::GVariantHandle> call(const char* method, GVariant* parameters,
                                        const GVariantType* reply_type);

  platform::GObjectHandle<GDBusConnection> bus_;
};

}  // namespace quillmar::tools
