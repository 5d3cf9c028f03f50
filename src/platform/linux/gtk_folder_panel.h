// GtkFolderPanel: the system's open panel for folders (GtkFileChooserNative: the desktop portal's
// dialog where there is one, else GTK's own), modal to the main window. GTK has no place for the
// panel's message line, so it is not shown. Main thread only.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "folder_selection/folder_panel.h"

namespace quillmar::platform {

class GtkFolderPanel final : public folder_selection::FolderPanel {
 public:
  // `parent` gives the window the panel is modal to (null when there is none).
  explicit GtkFolderPanel(std::function<GtkWindow*()> parent) : parent_(std::move(parent)) {}

  folder_selection::FolderPanelResult run(
      const folder_selection::FolderPanelOptions& options) override;

 private:
  std::function<GtkWindow*()> parent_;
};

}  // namespace quillmar::platform
