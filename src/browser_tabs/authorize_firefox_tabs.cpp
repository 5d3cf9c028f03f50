/*
 * Lets the user pick Firefox's folder in a panel, reads the open tabs from it and remembers the
 * folder once reading has worked. The command runs off the main thread: it posts the panel job
 * there and waits on a blocking worker for the single answer sent through a channel. Dismissing
 * the panel is a success without tabs, kept apart from errors all the way to the reply.
 */
#include "browser_tabs/authorize_firefox_tabs.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "browser_tabs/firefox_places.h"
#include "browser_tabs/firefox_tabs.h"
#include "browser_tabs/selected_root.h"
#include "folder_selection/choose_folders.h"
#include "folder_selection/folder_url.h"
#include "runtime/one_result.h"

namespace quillmar::browser_tabs {
namespace {

namespace fs = std::filesystem;

// Follows symbolic links, and a path that cannot be examined counts as no folder.
bool is_folder(const fs::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Where the panel opens: Firefox's folder where the system has one, else the first profile root
// that exists, else the home folder.
fs::path starting_folder(const fs::path& home) {
  if (auto folder = firefox_places::own_folder(home)) return *folder;
  for (const auto& root : firefox_tabs::profile_roots(home)) {
    if (is_folder(root)) return root;
  }
  return home;
}

folder_selection::FolderPanelOptions panel_options() {
  folder_selection::FolderPanelOptions options;
  options.title = "Allow Firefox Access";
  options.prompt = "Allow Access";
  options.message =
      "Select the Firefox folder to read its saved open tabs. Quillmar does not import passwords, "
      "history, or private tabs.";
  options.choose_directories = true;
  options.choose_files = false;
  // A single choice is asked for, which is why authorize looks at the first address alone.
  options.multiple_selection = false;
  return options;
}

}  // namespace

Result<std::optional<TabResult>> authorize(folder_selection::FolderPanel& panel) {
  if (!folder_selection::on_main_thread()) {
    return Error{"Firefox's access picker must open on the main thread."};
  }
  auto options = panel_options();
  const char* home = std::getenv("HOME");
  if (home == nullptr) return Error{"Cannot find Firefox's folder."};
  options.starting_folder = starting_folder(home).string();

  const auto chosen = panel.run(options);
  if (chosen.canceled) return std::optional<TabResult>();
  if (chosen.uris.empty()) return Error{"No Firefox folder selected."};
  const auto url = Url::parse(chosen.uris.front());
  // An address that does not parse and one that gives no file path both end up as an empty path,
  // and so share one error.
  const auto path = url.ok() ? folder_selection::path_of_file_url(*url) : std::nullopt;
  if (!path) return Error{"Cannot read the selected folder."};

  // The Firefox folder itself holds its profiles in a Profiles folder.
  const fs::path folder(*path);
  // Either level may be chosen: picking a folder that contains "Profiles" reads that subfolder,
  // while picking "Profiles" itself reads it directly.
  const fs::path root = is_folder(folder / "Profiles") ? folder / "Profiles" : folder;
  auto tabs = firefox_tabs::read_profiles(root);
  if (!tabs.ok()) return tabs.take_error();
  // Storing comes after reading, so a folder whose tabs cannot be read is never remembered. If
  // storing fails, the caller gets that error instead of the tabs.
  if (auto stored = selected_root::store(root); !stored.ok()) return stored.take_error();
  return std::optional<TabResult>(std::move(tabs).value());
}

commands::Reply authorize_firefox_tabs(runtime::Runtime& runtime, runtime::MainThread* main_thread,
                                       folder_selection::FolderPanel* panel) {
  using Answer = Result<std::optional<TabResult>>;
  auto channel = runtime::make_one_result_channel<Answer>();
  // Headless services pass null for both the main thread and the panel; the checks then stop
  // before anything is posted.
  const bool posted =
      main_thread != nullptr && panel != nullptr &&
      main_thread->post([sender = channel.sender, panel] { sender->send(authorize(*panel)); });
  channel.sender.reset();  // only the posted job may send now
  if (!posted) return Error{"Cannot open Firefox access picker."};

  // If the posted job is dropped without running, its sender goes with it and the wait ends with
  // no value instead of lasting forever. The result is therefore unwrapped in layers: the worker's
  // own failure, a missing answer, an error from authorize, and last a dismissed panel, which
  // becomes JSON null.
  auto waited = runtime.blocking([&channel] { return channel.receiver.get(); });
  if (!waited.ok()) return Error{"Firefox access interrupted."};
  if (!waited->has_value()) return Error{"Firefox access picker was closed."};
  const Answer& answer = **waited;
  if (!answer.ok()) return answer.take_error();
  if (!answer->has_value()) return OrderedJson();
  return commands::ReplyValue::written(write_json(**answer));
}

}  // namespace quillmar::browser_tabs
