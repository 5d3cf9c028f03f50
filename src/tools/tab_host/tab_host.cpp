#include "tools/tab_host/tab_host.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

#include "browser_tabs/tab_script.h"
#include "tools/tab_host/profile_details.h"
#include "tools/tab_host/snss_session.h"

namespace quillmar::tab_host {
namespace {

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

constexpr std::size_t kMaxFaviconCharacters = 700'000;
// A session file is a few megabytes at most; this bounds what a damaged one can make us hold.
constexpr std::size_t kMaxSessionBytes = 256u << 20;

HostOutcome failure(std::string message) { return {1, "", std::move(message) + "\n"}; }

// The scripting host's words for a script that addresses a browser it cannot find.
HostOutcome not_found() {
  return failure("execution error: Error: Application can't be found. (-2700)");
}

// The script's own failure while reading a tab, as the scripting host reports it.
HostOutcome tab_failure(const std::string& reason) {
  return failure(
      "execution error: Error: A browser tab could not be read. Refresh and try again. " + reason);
}

// The script's own rule: an address is listed only when it starts with http:// or https://.
bool starts_like_web_address(const std::string& url) {
  static const std::regex web("^https?://", std::regex::icase);
  return std::regex_search(url, web);
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxSessionBytes) return std::nullopt;
  }
  return bytes;
}

// JSON.stringify's text of the result: the script's keys in its order.
std::string write_result(const OrderedJson& tabs, bool running, std::uint32_t skipped) {
  OrderedJson result = OrderedJson::object();
  result["tabs"] = tabs;
  result["running"] = running;
  result["skipped"] = skipped;
  return result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

HostOutcome read_tabs(const std::string& browser_id, const ChromiumBrowser& browser,
                      const HostSystem& system) {
  if (!system.running(browser)) return {0, write_result(OrderedJson::array(), false, 0), ""};

  std::optional<fs::path> user_data;
  for (const auto& folder : user_data_folders(browser, system.home)) {
    std::error_code error;
    if (fs::is_directory(folder, error)) {
      user_data = folder;
      break;
    }
  }
  const fs::path profile = user_data ? last_used_profile(*user_data) : fs::path();
  const auto session = user_data ? newest_session(profile) : std::nullopt;
  if (!session) return {0, write_result(OrderedJson::array(), true, 0), ""};

  const auto bytes = read_file(*session);
  if (!bytes) return tab_failure("The session file could not be read.");
  const auto windows =
      read_snss(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  if (!windows.ok()) return tab_failure(windows.error());

  ProfileDetails details(profile);
  OrderedJson tabs = OrderedJson::array();
  std::uint32_t skipped = 0;
  for (std::size_t w = 0; w < windows->size(); ++w) {
    const auto& window = (*windows)[w];
    for (std::size_t t = 0; t < window.tabs.size(); ++t) {
      const SessionTab& tab = window.tabs[t];
      if (!starts_like_web_address(tab.url)) {
        ++skipped;
        continue;
      }
      std::string title = tab.title;
      if (title.empty()) title = details.title(tab.url).value_or("");
      OrderedJson item = OrderedJson::object();
      item["id"] = browser_id + ":" + std::to_string(w) + ":" + std::to_string(t);
      item["browserId"] = browser_id;
      item["title"] = title.empty() ? tab.url : title;
      item["url"] = tab.url;
      item["windowIndex"] = w + 1;
      if (auto icon = details.icon(tab.url); icon && icon->size() <= kMaxFaviconCharacters) {
        item["favicon"] = *icon;
      }
      tabs.push_back(std::move(item));
    }
  }
  return {0, write_result(tabs, true, skipped), ""};
}

}  // namespace

HostSystem current_system() {
  const char* home = std::getenv("HOME");
  const char* path = std::getenv("PATH");
  return {home != nullptr ? fs::path(home) : fs::path(), path != nullptr ? path : "",
          [](const ChromiumBrowser& browser) { return running(browser); }};
}

HostOutcome run_host(const std::vector<std::string>& arguments, const HostSystem& system) {
  if (arguments.size() != 5 || arguments[0] != "-l" || arguments[1] != "JavaScript" ||
      arguments[2] != "-e") {
    return failure("usage: quillmar-tab-host -l JavaScript -e SCRIPT BROWSER_ID");
  }
  if (arguments[3] != browser_tabs::kTabScript) {
    return failure("quillmar-tab-host runs only its built-in tab script");
  }
  const std::string& browser_id = arguments[4];
  const auto browser = chromium_browser(browser_id);
  if (!browser || system.home.empty() || !installed(*browser, system.home, system.path_variable)) {
    return not_found();
  }
  return read_tabs(browser_id, *browser, system);
}

}  // namespace quillmar::tab_host
