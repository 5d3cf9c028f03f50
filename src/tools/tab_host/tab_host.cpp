#include "tools/tab_host/tab_host.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "browser_tabs/tab_limits.h"
#include "browser_tabs/tab_script.h"
#include "support/bounded_read.h"
#include "tools/tab_host/profile_details.h"
#include "tools/tab_host/snss_session.h"

namespace quillmar::tab_host {
namespace {

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

constexpr std::size_t kMaxFaviconCharacters = 700'000;
// A session file is a few megabytes at most (the browser rewrites it from scratch every few
// hundred commands); this bounds what a damaged one can make us hold, together with the replay's
// own limits well within the memory an import may take.
constexpr std::size_t kMaxSessionBytes = 128u << 20;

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

// The script's own rule: an address is listed only when it starts with http:// or https://
// (letter case ignored).
bool starts_like_web_address(std::string_view url) {
  auto starts_with = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts_with("http://") || starts_with("https://");
}

// JSON.stringify's text of one value.
std::string json_text(const OrderedJson& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// JSON.stringify's text of the result, from the tabs' texts: the script's keys in its order.
std::string write_result(std::string_view tabs, bool running, std::uint32_t skipped) {
  return "{\"tabs\":[" + std::string(tabs) + "],\"running\":" + (running ? "true" : "false") +
         ",\"skipped\":" + std::to_string(skipped) + "}\n";
}

HostOutcome read_tabs(const std::string& browser_id, const ChromiumBrowser& browser,
                      const HostSystem& system) {
  if (!system.running(browser)) return {0, write_result("", false, 0), ""};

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
  if (!session) return {0, write_result("", true, 0), ""};

  const auto read = bounded_read::read_regular_file(*session, kMaxSessionBytes);
  if (const auto* failed = std::get_if<bounded_read::ReadError>(&read)) {
    return failed->failure == bounded_read::Failure::kTooLarge
               ? failure(
                     "execution error: Error: The browser's session file is larger than 128 "
                     "MiB, more than Quillmar can read.")
               : tab_failure("The session file could not be read.");
  }
  const auto& bytes = std::get<std::string>(read);
  const auto windows =
      read_snss(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!windows.ok()) {
    // A limit is no passing fault: refreshing does not help, so the script's retry line is left
    // out.
    const bool limit = windows.error() == kTooManyTabs || windows.error() == kTooManyNavigations;
    return limit ? failure("execution error: Error: " + windows.error())
                 : tab_failure(windows.error());
  }

  ProfileDetails details(profile);
  std::string tabs;  // the list's JSON text, written tab by tab to keep its size in view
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
      if (!tabs.empty()) tabs += ',';
      tabs += json_text(item);
      if (tabs.size() > browser_tabs::kMaxTabReplyBytes) {
        return failure(
            "execution error: Error: The browser's open tabs hold more than 32 MiB of addresses, "
            "titles and icons, more than Quillmar can import at once.");
      }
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
