#include "tools/tab_host/snss_session.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

#include "browser_tabs/tab_limits.h"
#include "support/utf8.h"

namespace quillmar::tab_host {
namespace {

enum Command : std::uint8_t {
  kSetTabWindow = 0,
  kSetTabIndexInWindow = 2,
  kUpdateTabNavigation = 6,
  kSetSelectedNavigationIndex = 7,
  kTabClosed = 16,
  kWindowClosed = 17,
  kTabNavigationPathPruned = 24,
};

// Reads little-endian fields from one command's payload; every read past its end fails.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool int32(std::int32_t& value) {
    if (bytes_.size() - offset_ < 4) return false;
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(bytes_[offset_ + i]) << (8 * i);
    value = static_cast<std::int32_t>(raw);
    offset_ += 4;
    return true;
  }

  // A pickle's field of `length` bytes, padded to a multiple of 4.
  bool bytes(std::size_t length, std::span<const std::uint8_t>& out) {
    if (length > bytes_.size() - offset_) return false;
    out = bytes_.subspan(offset_, length);
    offset_ += std::min(bytes_.size() - offset_, (length + 3) / 4 * 4);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

// UTF-16 little-endian to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  const std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t i) {
    return static_cast<char16_t>(bytes[2 * i] | (static_cast<unsigned>(bytes[2 * i + 1]) << 8));
  };
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
        unit(i + 1) <= 0xDFFF) {
      utf8::append(out,
                   0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      utf8::append(out, 0xFFFD);
    } else {
      utf8::append(out, u);
    }
  }
  return out;
}

// One navigation of a tab: where its address and title lie in the file. Text is made only for the
// tabs that end up open.
struct Navigation {
  std::int32_t index = 0;
  std::span<const std::uint8_t> url;
  std::span<const std::uint8_t> title;  // UTF-16 little-endian
};

struct Tab {
  std::optional<std::int32_t> window;
  std::int32_t visual_index = 0;
  std::int32_t current = 0;
  std::vector<Navigation> navigations;  // by ascending index
};

// What the replay may hold. Chromium keeps at most 50 navigations per tab and a session rarely
// holds more than a few thousand tabs; these sit far above that, and bound both the memory of a
// crafted file and the work of each pruned path (linear in the navigations of one tab).
constexpr std::size_t kMaxNavigationsPerTab = 256;
constexpr std::size_t kMaxNavigations = 2'000'000;
constexpr std::size_t kMaxTrackedTabs = 2 * browser_tabs::kMaxImportedTabs;
constexpr std::size_t kMaxTrackedWindows = kMaxTrackedTabs;

struct Replay {
  std::map<std::int32_t, Tab> tabs;
  std::map<std::int32_t, bool> windows;  // id → closed
  std::size_t navigation_count = 0;
  const char* exceeded = nullptr;  // the message, once a limit has stopped the replay

  // The tab with this id, made when it is new; nullptr past the limit.
  Tab* tab(std::int32_t id) {
    const auto found = tabs.find(id);
    if (found != tabs.end()) return &found->second;
    if (tabs.size() >= kMaxTrackedTabs) {
      exceeded = kTooManyTabs;
      return nullptr;
    }
    return &tabs[id];
  }

  bool* window(std::int32_t id) {
    const auto found = windows.find(id);
    if (found != windows.end()) return &found->second;
    if (windows.size() >= kMaxTrackedWindows) {
      exceeded = kTooManyTabs;
      return nullptr;
    }
    return &windows[id];
  }

  void apply(std::uint8_t id, std::span<const std::uint8_t> payload) {
    Reader in(payload);
    std::int32_t a = 0, b = 0, c = 0;
    switch (id) {
      case kSetTabWindow:
        if (in.int32(a) && in.int32(b)) {
          Tab* tab = this->tab(b);
          if (tab != nullptr && window(a) != nullptr) tab->window = a;
        }
        break;
      case kSetTabIndexInWindow:
        if (in.int32(a) && in.int32(b)) {
          if (Tab* tab = this->tab(a)) tab->visual_index = b;
        }
        break;
      case kSetSelectedNavigationIndex:
        if (in.int32(a) && in.int32(b)) {
          if (Tab* tab = this->tab(a)) tab->current = b;
        }
        break;
      case kUpdateTabNavigation:
        navigation(payload);
        break;
      case kTabClosed:
        if (in.int32(a)) {
          if (const auto found = tabs.find(a); found != tabs.end()) {
            navigation_count -= found->second.navigations.size();
            tabs.erase(found);
          }
        }
        break;
      case kWindowClosed:
        if (in.int32(a)) {
          if (bool* closed = window(a)) *closed = true;
        }
        break;
      case kTabNavigationPathPruned:
        if (in.int32(a) && in.int32(b) && in.int32(c)) prune(a, b, c);
        break;
      default:
        break;  // not needed to rebuild the open tabs, or newer than this reader
    }
  }

  // A pickle: its payload length, then tab id, navigation index, URL, title, and more.
  void navigation(std::span<const std::uint8_t> payload) {
    Reader in(payload);
    std::int32_t length = 0, tab_id = 0, index = 0, url_length = 0, title_units = 0;
    Navigation entry;
    if (!in.int32(length) || !in.int32(tab_id) || !in.int32(index) || !in.int32(url_length) ||
        url_length < 0 || !in.bytes(static_cast<std::size_t>(url_length), entry.url)) {
      return;
    }
    entry.index = index;
    if (in.int32(title_units) && title_units >= 0 &&
        static_cast<std::size_t>(title_units) <= payload.size() / 2) {
      std::span<const std::uint8_t> title;
      if (in.bytes(static_cast<std::size_t>(title_units) * 2, title)) entry.title = title;
    }
    Tab* tab = this->tab(tab_id);
    if (tab == nullptr) return;
    auto& navigations = tab->navigations;
    const auto place =
        std::lower_bound(navigations.begin(), navigations.end(), index,
                         [](const Navigation& n, std::int32_t wanted) { return n.index < wanted; });
    if (place != navigations.end() && place->index == index) {
      *place = entry;
      return;
    }
    // Past the per-tab limit a new entry is passed over, like a damaged record.
    if (navigations.size() >= kMaxNavigationsPerTab) return;
    if (navigation_count >= kMaxNavigations) {
      exceeded = kTooManyNavigations;
      return;
    }
    navigations.insert(place, entry);
    ++navigation_count;
  }

  // Removes [start, start + count) and moves the later entries down by count: one pass over the
  // tab's entries, which stay in order.
  void prune(std::int32_t tab_id, std::int32_t start, std::int32_t count) {
    const auto found = tabs.find(tab_id);
    if (found == tabs.end() || count <= 0 || start < 0) return;
    Tab& tab = found->second;
    const std::int64_t end = static_cast<std::int64_t>(start) + count;
    auto& navigations = tab.navigations;
    const auto first =
        std::lower_bound(navigations.begin(), navigations.end(), start,
                         [](const Navigation& n, std::int32_t wanted) { return n.index < wanted; });
    auto last = first;
    while (last != navigations.end() && last->index < end) ++last;
    navigation_count -= static_cast<std::size_t>(last - first);
    const auto later = navigations.erase(first, last);
    for (auto it = later; it != navigations.end(); ++it) it->index -= count;
    if (tab.current >= end) {
      tab.current -= count;
    } else if (tab.current >= start) {
      tab.current = start;
    }
  }

  Result<std::vector<SessionWindow>> windows_in_order() const {
    // Window id → (visual index, tab id) → current entry.
    std::map<std::int32_t, std::map<std::pair<std::int32_t, std::int32_t>, const Navigation*>> open;
    std::size_t open_tabs = 0;
    for (const auto& [tab_id, tab] : tabs) {
      if (!tab.window || tab.navigations.empty()) continue;
      const auto window = windows.find(*tab.window);
      if (window == windows.end() || window->second) continue;
      auto current = std::lower_bound(
          tab.navigations.begin(), tab.navigations.end(), tab.current,
          [](const Navigation& n, std::int32_t wanted) { return n.index < wanted; });
      if (current == tab.navigations.end()) current = std::prev(tab.navigations.end());
      if (++open_tabs > browser_tabs::kMaxImportedTabs) return Error{kTooManyTabs};
      open[*tab.window][{tab.visual_index, tab_id}] = &*current;
    }
    std::vector<SessionWindow> out;
    for (const auto& [window_id, window_tabs] : open) {
      SessionWindow& window = out.emplace_back();
      for (const auto& [order, entry] : window_tabs) {
        window.tabs.push_back(
            {std::string(reinterpret_cast<const char*>(entry->url.data()), entry->url.size()),
             utf16_to_utf8(entry->title)});
      }
    }
    return out;
  }
};

}  // namespace

Result<std::vector<SessionWindow>> read_snss(std::span<const std::uint8_t> file) {
  if (file.size() < 8 || std::memcmp(file.data(), "SNSS", 4) != 0) {
    return Error{"The session file is damaged."};
  }
  const std::int32_t version = static_cast<std::int32_t>(file[4] | file[5] << 8 | file[6] << 16 |
                                                         static_cast<std::uint32_t>(file[7]) << 24);
  if (version != 1 && version != 3) return Error{"The session file is encrypted."};

  Replay replay;
  std::size_t offset = 8;
  while (file.size() - offset >= 2) {
    const std::size_t size = file[offset] | static_cast<std::size_t>(file[offset + 1]) << 8;
    offset += 2;
    if (size == 0 || size > file.size() - offset) break;  // a half-written tail
    replay.apply(file[offset], file.subspan(offset + 1, size - 1));
    if (replay.exceeded != nullptr) return Error{replay.exceeded};
    offset += size;
  }
  return replay.windows_in_order();
}

}  // namespace quillmar::tab_host
