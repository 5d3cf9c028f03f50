#include "tools/open/desktop_launch.h"

#include <fcntl.h>
#include <gio/gdesktopappinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "discovery/bundle_info.h"
#include "discovery/launcher_trust.h"
#include "platform/linux/glib_handles.h"
#include "support/descriptor.h"
#include "tools/open/exec_line.h"
#include "tools/open/transient_scope.h"

namespace quillmar::tools {
namespace {

namespace fs = std::filesystem;
using platform::GCharHandle;
using platform::GErrorHandle;
using platform::GObjectHandle;

using StringList = UniqueHandle<GList, +[](GList* list) { g_list_free_full(list, g_free); }>;

// The launch tells which program it started by this line on our standard output, so that its
// windows can be told apart from others.
void report_started(GPid pid) {
  if (pid > 0) std::cout << "started " << pid << '\n';
}

void started_desktop_entry(GDesktopAppInfo* application, GPid pid, gpointer data) {
  report_started(pid);
  start_in_application_scope(application, pid, data);
}

// Runs in the started program before exec: a session of its own, so that a signal to our
// caller's process group or the end of its terminal does not reach it.
void detach(gpointer) { setsid(); }

std::string describe(GError* raw_error) {
  const GErrorHandle error(raw_error);
  return error ? error->message : "unknown error";
}

// GNOME's file manager keeps its "Allow Launching" mark as the metadata::trusted attribute, where
// a metadata store (GVfs) runs; without one the desktop keeps no marks.
discovery::TrustMark read_trust_mark(const fs::path& path) {
  const GObjectHandle<GFile> file(g_file_new_for_path(path.c_str()));
  GFileAttributeInfoList* namespaces =
      g_file_query_writable_namespaces(file.get(), nullptr, nullptr);
  const bool kept =
      namespaces != nullptr && g_file_attribute_info_list_lookup(namespaces, "metadata") != nullptr;
  if (namespaces != nullptr) g_file_attribute_info_list_unref(namespaces);
  if (!kept) return discovery::TrustMark::kNotKept;
  const GObjectHandle<GFileInfo> info(
      g_file_query_info(file.get(), "metadata::trusted", G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  const char* mark =
      info ? g_file_info_get_attribute_string(info.get(), "metadata::trusted") : nullptr;
  return mark != nullptr && std::string_view(mark) == "true" ? discovery::TrustMark::kMarked
                                                             : discovery::TrustMark::kUnmarked;
}

// Starts one command line of a desktop entry, detached like everything GIO starts for us, in a
// scope of the entry's own.
Status spawn_detached(GDesktopAppInfo* entry, const std::vector<std::string>& command_line,
                      const std::optional<std::string>& folder) {
  std::vector<gchar*> argv;
  for (const auto& argument : command_line) argv.push_back(const_cast<gchar*>(argument.c_str()));
  argv.push_back(nullptr);
  const Descriptor null_output(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  GPid pid = 0;
  GError* error = nullptr;
  if (!g_spawn_async_with_fds(folder ? folder->c_str() : nullptr, argv.data(), nullptr,
                              G_SPAWN_SEARCH_PATH, detach, nullptr, &pid, -1, null_output.get(),
                              null_output.get(), &error)) {
    return Error{std::string("Could not start ") + g_app_info_get_name(G_APP_INFO(entry)) + ": " +
                 describe(error)};
  }
  start_in_application_scope(entry, pid, nullptr);
  report_started(pid);
  return {};
}

std::string entry_string(GDesktopAppInfo* entry, const char* key) {
  const GCharHandle value(g_desktop_app_info_get_string(entry, key));
  return value ? value.get() : "";
}

bool is_terminal(GDesktopAppInfo* entry) {
  const char* categories = g_desktop_app_info_get_categories(entry);
  return categories != nullptr &&
         (";" + std::string(categories) + ";").find(";TerminalEmulator;") != std::string::npos;
}

std::vector<std::string> file_uris(const std::vector<std::string>& targets) {
  std::vector<std::string> uris;
  for (const auto& target : targets)
    uris.push_back(target.starts_with('/') ? file_uri(target) : target);
  return uris;
}

}  // namespace

Status check_trusted(const std::string& path) {
  return discovery::check_launcher_trusted(path, read_trust_mark);
}

bool is_bundle_path(const fs::path& path) {
  auto name = path.filename();
  if (name.empty()) name = path.parent_path().filename();  // a trailing "/"
  return name.string().ends_with(".app");
}

std::optional<std::string> local_path_of_url(const std::string& uri) {
  const char* scheme = g_uri_peek_scheme(uri.c_str());
  if (scheme == nullptr || std::string_view(scheme) != "file") return std::nullopt;
  const GObjectHandle<GFile> file(g_file_new_for_uri(uri.c_str()));
  const GCharHandle path(g_file_get_path(file.get()));
  if (!path) return std::nullopt;
  return std::string(path.get());
}

Result<platform::GObjectHandle<GAppInfo>> desktop_entry_at(const std::string& path) {
  GDesktopAppInfo* entry = g_desktop_app_info_new_from_filename(path.c_str());
  // GIO refuses entries that are malformed, or whose TryExec or Exec program is missing.
  if (entry == nullptr) {
    return Error{"The desktop entry " + path +
                 " cannot be started: it is not a valid application entry or its program is "
                 "missing."};
  }
  return GObjectHandle<GAppInfo>(G_APP_INFO(entry));
}

Status launch_entry(GAppInfo* application, const std::vector<std::string>& targets,
                    const std::vector<std::string>& arguments) {
  const std::string name = g_app_info_get_name(application);
  const bool in_terminal =
      G_IS_DESKTOP_APP_INFO(application) &&
      g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(application), "Terminal");
  // GIO knows how to start an entry inside a terminal; only plain starts go that way.
  if (!G_IS_DESKTOP_APP_INFO(application) || in_terminal) {
    if (!arguments.empty()) return Error{name + " cannot be started with arguments."};
    return launch_application(application, file_uris(targets));
  }
  auto* entry = G_DESKTOP_APP_INFO(application);
  const std::string exec = entry_string(entry, G_KEY_FILE_DESKTOP_KEY_EXEC);
  const std::string path_key = entry_string(entry, G_KEY_FILE_DESKTOP_KEY_PATH);
  std::optional<std::string> folder;
  if (!path_key.empty()) folder = path_key;
  ExecFill fill{ExecFill::Kind::kArguments, arguments};
  if (arguments.empty()) fill = ExecFill{ExecFill::Kind::kTargets, targets};
  // A terminal whose Exec line takes no files opens a folder by starting in it.
  std::error_code ignored;
  if (arguments.empty() && targets.size() == 1 && is_terminal(entry) &&
      !has_file_field_code(exec) && fs::is_directory(targets[0], ignored)) {
    folder = targets[0];
    fill.items.clear();
  }
  const char* location = g_desktop_app_info_get_filename(entry);
  auto runs = expand_exec(
      exec,
      {name, entry_string(entry, G_KEY_FILE_DESKTOP_KEY_ICON), location != nullptr ? location : ""},
      fill);
  if (!runs.ok()) return Error{"Could not start " + name + ": " + runs.error()};
  for (const auto& run : *runs) {
    if (auto started = spawn_detached(entry, run, folder); !started.ok()) return started;
  }
  return {};
}

std::string file_uri(const std::string& path) {
  const GObjectHandle<GFile> file(g_file_new_for_path(fs::absolute(path).c_str()));
  const GCharHandle uri(g_file_get_uri(file.get()));
  return uri.get();
}

Status check_exists(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return Error{"The file " + path + " does not exist."};
  return {};
}

Status launch_application(GAppInfo* application, const std::vector<std::string>& uris) {
  GList* raw_list = nullptr;
  for (auto it = uris.rbegin(); it != uris.rend(); ++it)
    raw_list = g_list_prepend(raw_list, g_strdup(it->c_str()));
  const StringList list(raw_list);
  GError* error = nullptr;
  gboolean launched;
  if (G_IS_DESKTOP_APP_INFO(application)) {
    const Descriptor null_output(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    launched = g_desktop_app_info_launch_uris_as_manager_with_fds(
        G_DESKTOP_APP_INFO(application), list.get(), nullptr, G_SPAWN_SEARCH_PATH, detach, nullptr,
        started_desktop_entry, nullptr, -1, null_output.get(), null_output.get(), &error);
  } else {
    launched = g_app_info_launch_uris(application, list.get(), nullptr, &error);
  }
  if (!launched) {
    return Error{std::string("Could not start ") + g_app_info_get_name(application) + ": " +
                 describe(error)};
  }
  return {};
}

Status start_bundle(const fs::path& bundle, const std::vector<std::string>& targets,
                    const std::vector<std::string>& arguments) {
  const std::string cannot_start = "The application " + bundle.string() + " cannot be started: ";
  auto info = discovery::read_bundle_info(bundle);
  if (!info.ok()) return Error{cannot_start + info.error()};
  const auto executable = discovery::bundle_executable(bundle, *info);
  if (!executable) return Error{cannot_start + "its Info.plist names no executable"};
  if (::access(executable->c_str(), X_OK) != 0) {
    return Error{cannot_start + "its executable " + executable->filename().string() +
                 " is missing"};
  }
  std::vector<std::string> command_line = {executable->string()};
  command_line.insert(command_line.end(), targets.begin(), targets.end());
  command_line.insert(command_line.end(), arguments.begin(), arguments.end());
  std::vector<gchar*> argv;
  for (auto& argument : command_line) argv.push_back(argument.data());
  argv.push_back(nullptr);
  GError* error = nullptr;
  GPid pid = 0;
  if (!g_spawn_async(
          nullptr, argv.data(), nullptr,
          static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), detach,
          nullptr, &pid, &error)) {
    return Error{cannot_start + describe(error)};
  }
  report_started(pid);
  return {};
}

Status open_in_file_manager(const std::vector<std::string>& paths) {
  std::vector<std::string> uris;
  for (const auto& path : paths) {
    if (auto exists = check_exists(path); !exists.ok()) return exists;
    std::error_code error;
    if (!fs::is_directory(path, error)) return Error{"The path " + path + " is not a folder."};
    uris.push_back(file_uri(path));
  }
  const GObjectHandle<GAppInfo> manager(g_app_info_get_default_for_type("inode/directory", FALSE));
  if (!manager) return Error{"No file manager is set up to open folders"};
  return launch_application(manager.get(), uris);
}

Status open_url(const std::string& uri) {
  const char* scheme = g_uri_peek_scheme(uri.c_str());
  if (scheme == nullptr) return Error{"The URL " + uri + " is not valid."};
  if (std::string_view(scheme) == "file") {
    const auto path = local_path_of_url(uri);
    if (!path) return Error{"The URL " + uri + " names no local file."};
    return open_path(*path);
  }
  const GObjectHandle<GAppInfo> handler(g_app_info_get_default_for_uri_scheme(scheme));
  if (!handler) return Error{"No application knows how to open URL " + uri};
  return launch_application(handler.get(), {uri});
}

Status open_path(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return Error{"The file " + path + " does not exist."};
  if (S_ISDIR(status.st_mode)) {
    if (!is_bundle_path(path)) return open_in_file_manager({path});
    if (auto trusted = check_trusted(path); !trusted.ok()) return trusted;
    return start_bundle(path, {}, {});
  }
  if (S_ISREG(status.st_mode) && path.ends_with(".desktop")) {
    // GIO starts any entry it is given; the desktop starts only trusted launchers.
    if (auto trusted = check_trusted(path); !trusted.ok()) return trusted;
    auto entry = desktop_entry_at(path);
    if (!entry.ok()) return entry.take_error();
    return launch_entry(entry->get(), {}, {});
  }
  const GObjectHandle<GFile> file(g_file_new_for_path(fs::absolute(path).c_str()));
  GError* error = nullptr;
  const GObjectHandle<GFileInfo> file_info(g_file_query_info(
      file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, &error));
  if (!file_info) return Error{"The file " + path + " cannot be read: " + describe(error)};
  const char* type = g_file_info_get_content_type(file_info.get());
  const GObjectHandle<GAppInfo> handler(type ? g_app_info_get_default_for_type(type, FALSE)
                                             : nullptr);
  if (!handler) return Error{"No application knows how to open " + path};
  return launch_application(handler.get(), {file_uri(path)});
}

}  // namespace quillmar::tools
