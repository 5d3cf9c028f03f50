// FolderPanel: the system's modal open panel for choosing folders (GtkFileChooserNative on Linux,
// in platform/linux). It knows nothing of workspaces: `choose` describes the panel and receives
// the chosen locations. Main thread only: run() shows the panel modally to the main window and
// returns when the user confirms or cancels.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillmar::folder_selection {

struct FolderPanelOptions {
  std::string title;    // window title
  std::string prompt;   // label of the confirm button
  std::string message;  // line of explanation shown in the panel, where it has room for one
  std::optional<std::string> starting_folder;  // absolute path; the panel's own default when absent
  bool choose_directories = true;              // folders are selectable
  bool choose_files = false;                   // files are not
  bool multiple_selection = true;
  bool can_create_directories = false;
  bool resolves_aliases = true;                 // symbolic links are followed to their folder
  bool treats_packages_as_directories = false;  // a .app bundle is one item, not a folder
};

struct FolderPanelResult {
  // True when the panel was closed without confirming (Cancel, Escape, closing the window).
  bool canceled = false;
  // The chosen locations in the panel's order, each as a URI (what g_file_get_uri gives:
  // "file:///home/me/My%20Folder" for a local folder). Empty when canceled.
  std::vector<std::string> uris;
};

class FolderPanel {
 public:
  virtual ~FolderPanel() = default;
  virtual FolderPanelResult run(const FolderPanelOptions& options) = 0;
};

}  // namespace quillmar::folder_selection
