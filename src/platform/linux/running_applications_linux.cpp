#include "platform/linux/running_applications_linux.h"

#include <dirent.h>
#include <gio/gdesktopappinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "discovery/desktop_bundle_id.h"
#include "platform/linux/glib_handles.h"

namespace quillmar::platform_linux {
namespace {

using discovery::RunningApplication;
using AppList = UniqueHandle<GList, +[](GList* list) { g_list_free_full(list, g_object_unref); }>;
using KeyFile = UniqueHandle<GKeyFile, g_key_file_free>;

// Programs that only start others: a process running one says nothing about which entry it is.
const std::set<std::string> kLaunchers = {"sh", "bash", "dash", "env", "flatpak", "snap"};

struct Entry {
  std::string id;  // the desktop file ID
  RunningApplication application;
};

std::optional<std::string> canonical_program(const char* program) {
  if (program == nullptr || *program == '\0') return std::nullopt;
  const platform::GCharHandle found(g_find_program_in_path(program));
  if (!found) return std::nullopt;
  char* resolved = realpath(found.get(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string path(resolved);
  std::free(resolved);
  if (kLaunchers.contains(path.substr(path.rfind('/') + 1))) return std::nullopt;
  return path;
}

std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string base_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Every application entry GIO knows: by desktop file ID, by the programs it runs, and by the
// names a window of it carries (its StartupWMClass and its ID without ".desktop"), which is how
// the desktop tells whose window it is when Exec is a wrapper script (Chromium, Chrome, Brave,
// Edge, Vivaldi) that starts a program of another path.
class EntryIndex {
 public:
  EntryIndex() {
    const AppList all(g_app_info_get_all());
    for (GList* item = all.get(); item != nullptr; item = item->next) {
      if (!G_IS_DESKTOP_APP_INFO(item->data)) continue;
      auto* info = G_DESKTOP_APP_INFO(item->data);
      const char* id = g_app_info_get_id(G_APP_INFO(info));
      if (id == nullptr || by_id_.contains(id)) continue;
      add(id, info);
    }
  }

  const Entry* by_id(const std::string& id) const {
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? nullptr : &found->second;
  }
  const Entry* by_program(const std::string& path) const {
    const auto found = by_program_.find(path);
    return found == by_program_.end() ? nullptr : by_id(found->second);
  }
  // `name`: a program's file name, compared without regard to ASCII case.
  const Entry* by_window_name(const std::string& name) const {
    const auto found = by_window_name_.find(lower_case(name));
    return found == by_window_name_.end() ? nullptr : by_id(found->second);
  }

 private:
  void add(const std::string& id, GDesktopAppInfo* info) {
    const char* file = g_desktop_app_info_get_filename(info);
    const char* name = g_app_info_get_name(G_APP_INFO(info));
    RunningApplication application;
    const bool regular = g_app_info_should_show(G_APP_INFO(info)) == TRUE;
    application.regular = regular;
    application.bundle_id = discovery::bundle_id_for_desktop_id(id);
    if (file != nullptr) application.bundle_path = file;
    if (name != nullptr) application.localized_name = name;
    by_id_.emplace(id, Entry{id, std::move(application)});

    const char* window_class = g_desktop_app_info_get_startup_wm_class(info);
    std::string stem = id;
    if (stem.ends_with(".desktop")) stem.resize(stem.size() - 8);
    for (const std::string& name :
         {window_class != nullptr ? std::string(window_class) : "", stem}) {
      if (name.empty() || kLaunchers.contains(lower_case(name))) continue;
      const auto [found, added] = by_window_name_.emplace(lower_case(name), id);
      if (!added && regular && !by_id_.at(found->second).application.regular) found->second = id;
    }

    const platform::GCharHandle try_exec(
        g_desktop_app_info_get_string(info, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC));
    for (const char* program :
         {g_app_info_get_executable(G_APP_INFO(info)), static_cast<const char*>(try_exec.get())}) {
      const auto path = canonical_program(program);
      if (!path) continue;
      // A visible entry wins over a hidden one that runs the same program.
      const auto [found, added] = by_program_.emplace(*path, id);
      if (!added && regular && !by_id_.at(found->second).application.regular) found->second = id;
    }
  }

  std::map<std::string, Entry> by_id_;
  std::map<std::string, std::string> by_program_;      // first entry wins
  std::map<std::string, std::string> by_window_name_;  // lower case; first entry wins
};

std::string read_small_file(const std::string& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text, '\0');
  return text.substr(0, 65536);
}

// systemd's escaping of unit names: "\x2d" stands for "-".
std::string unescape_unit(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size() &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

// Desktop file IDs a cgroup path may name: systemd's "app[-LAUNCHER]-APPID-RANDOM.scope" or
// "app[-LAUNCHER]-APPID[@RANDOM].service", and Snap's "snap.NAME.APP-….scope".
std::vector<std::string> ids_from_cgroup(const std::string& cgroup) {
  std::vector<std::string> ids;
  std::istringstream lines(cgroup);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream components(line.substr(line.rfind(':') + 1));
    std::string unit;
    while (std::getline(components, unit, '/')) {
      if (unit.starts_with("snap.") && unit.ends_with(".scope")) {
        const auto name_end = unit.find('.', 5);
        const auto app_end = unit.find('-', name_end);
        if (name_end == std::string::npos || app_end == std::string::npos) continue;
        ids.push_back(unit.substr(5, name_end - 5) + "_" +
                      unit.substr(name_end + 1, app_end - name_end - 1) + ".desktop");
        continue;
      }
      if (!unit.starts_with("app-")) continue;
      std::string body;
      if (unit.ends_with(".scope")) {
        body = unit.substr(4, unit.size() - 4 - 6);
        const auto random = body.rfind('-');
        if (random == std::string::npos) continue;
        body.resize(random);
      } else if (unit.ends_with(".service")) {
        body = unit.substr(4, unit.size() - 4 - 8);
        if (const auto at = body.find('@'); at != std::string::npos) body.resize(at);
      } else {
        continue;
      }
      // The application ID, with or without the launcher's name in front of it.
      ids.push_back(unescape_unit(body) + ".desktop");
      if (const auto dash = body.find('-'); dash != std::string::npos) {
        ids.push_back(unescape_unit(body.substr(dash + 1)) + ".desktop");
      }
    }
  }
  return ids;
}

std::optional<std::string> flatpak_id(const std::string& process) {
  const KeyFile info(g_key_file_new());
  const std::string file = process + "/root/.flatpak-info";
  if (!g_key_file_load_from_file(info.get(), file.c_str(), G_KEY_FILE_NONE, nullptr)) {
    return std::nullopt;
  }
  const platform::GCharHandle name(
      g_key_file_get_string(info.get(), "Application", "name", nullptr));
  if (!name) return std::nullopt;
  return std::string(name.get()) + ".desktop";
}

const Entry* entry_of(const EntryIndex& index, const std::string& process) {
  if (auto id = flatpak_id(process)) {
    if (const Entry* entry = index.by_id(*id)) return entry;
  }
  for (const auto& id : ids_from_cgroup(read_small_file(process + "/cgroup"))) {
    if (const Entry* entry = index.by_id(id)) return entry;
  }
  char target[4096];
  const ssize_t length = readlink((process + "/exe").c_str(), target, sizeof target - 1);
  if (length <= 0) return nullptr;
  const std::string program(target, static_cast<std::size_t>(length));
  if (const Entry* entry = index.by_program(program)) return entry;
  // A program started by a wrapper script: the name its windows get, from the name it was
  // started under (a wrapper may choose it with exec -a) or else its file's name.
  const std::string arguments = read_small_file(process + "/cmdline");
  const std::string started_as = base_name(arguments.substr(0, arguments.find('\0')));
  for (const std::string& name : {started_as, base_name(program)}) {
    if (name.empty() || kLaunchers.contains(name)) continue;
    if (const Entry* entry = index.by_window_name(name)) return entry;
  }
  return nullptr;
}

std::vector<pid_t> user_processes() {
  std::vector<pid_t> pids;
  const UniqueHandle<DIR, closedir> proc(opendir("/proc"));
  if (!proc) return pids;
  const uid_t user = getuid();
  const pid_t self = getpid();
  while (const dirent* entry = readdir(proc.get())) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0' || pid == self) continue;
    struct stat metadata {};
    if (stat(("/proc/" + std::string(entry->d_name)).c_str(), &metadata) != 0) continue;
    if (metadata.st_uid == user) pids.push_back(static_cast<pid_t>(pid));
  }
  std::sort(pids.begin(), pids.end());
  return pids;
}

}  // namespace

std::vector<RunningApplication> LinuxRunningApplications::list() {
  const EntryIndex index;
  std::vector<RunningApplication> running;
  std::set<std::string> listed;
  for (const pid_t pid : user_processes()) {
    const Entry* entry = entry_of(index, "/proc/" + std::to_string(pid));
    if (entry == nullptr || !listed.insert(entry->id).second) continue;
    running.push_back(entry->application);
  }
  return running;
}

}  // namespace quillmar::platform_linux
