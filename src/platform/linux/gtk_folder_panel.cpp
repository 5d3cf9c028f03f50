#include "platform/linux/gtk_folder_panel.h"

#include <cstdlib>

#include "platform/linux/glib_handles.h"

namespace quillmar::platform {
namespace {

// The chosen location as a URI; with `resolve_links`, a symbolic link becomes its target.
std::string chosen_uri(GFile* file, bool resolve_links) {
  if (resolve_links) {
    GCharHandle path(g_file_get_path(file));
    if (path) {
      UniqueHandle<char, std::free> real(realpath(path.get(), nullptr));
      if (real) {
        GObjectHandle<GFile> target(g_file_new_for_path(real.get()));
        GCharHandle uri(g_file_get_uri(target.get()));
        return uri.get();
      }
    }
  }
  GCharHandle uri(g_file_get_uri(file));
  return uri ? uri.get() : std::string();
}

}  // namespace

folder_selection::FolderPanelResult GtkFolderPanel::run(
    const folder_selection::FolderPanelOptions& options) {
  const GtkFileChooserAction action = options.choose_directories
                                          ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                          : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkWindow* parent = parent_ ? parent_() : nullptr;
  GObjectHandle<GtkFileChooserNative> panel(gtk_file_chooser_native_new(
      options.title.c_str(), parent, action, options.prompt.c_str(), nullptr));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(panel.get());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(panel.get()), TRUE);
  gtk_file_chooser_set_select_multiple(chooser, options.multiple_selection);
  gtk_file_chooser_set_create_folders(chooser, options.can_create_directories);
  gtk_file_chooser_set_local_only(chooser, FALSE);
  if (options.starting_folder)
    gtk_file_chooser_set_current_folder(chooser, options.starting_folder->c_str());

  // The panel runs a nested loop; should its window close meanwhile (the program quitting), the
  // panel closes too, as cancelled, so that the program never outlives its window.
  gulong closes_with_parent = 0;
  if (parent != nullptr) {
    closes_with_parent = g_signal_connect_swapped(parent, "destroy",
                                                  G_CALLBACK(gtk_native_dialog_hide), panel.get());
    g_object_add_weak_pointer(G_OBJECT(parent), reinterpret_cast<gpointer*>(&parent));
  }
  folder_selection::FolderPanelResult result;
  const gint response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(panel.get()));
  if (parent != nullptr) {  // null once the window is gone, with its handlers
    g_signal_handler_disconnect(parent, closes_with_parent);
    g_object_remove_weak_pointer(G_OBJECT(parent), reinterpret_cast<gpointer*>(&parent));
  }
  if (response != GTK_RESPONSE_ACCEPT) {
    result.canceled = true;
    return result;
  }
  GSList* files = gtk_file_chooser_get_files(chooser);
  for (GSList* item = files; item != nullptr; item = item->next) {
    result.uris.push_back(chosen_uri(G_FILE(item->data), options.resolves_aliases));
  }
  g_slist_free_full(files, g_object_unref);
  return result;
}

}  // namespace quillmar::platform
