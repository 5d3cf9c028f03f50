#include "tools/tab_host/snss_session.h"

#include <cstring>
#include <map>
#include <optional>
#include <string_view>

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

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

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
      append_utf8(out,
                  0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      append_utf8(out, 0xFFFD);
    } else {
      append_utf8(out, u);
    }
  }
  return out;
}

struct Tab {
  std::optional<std::int32_t> window;
  std::int32_t visual_index = 0;
  std::int32_t current = 0;
  std::map<std::int32_t, SessionTab> navigations;
};

struct Replay {
  std::map<std::int32_t, Tab> tabs;
  std::map<std::int32_t, bool> windows;  // id → closed

  void apply(std::uint8_t id, std::span<const std::uint8_t> payload) {
    Reader in(payload);
    std::int32_t a = 0, b = 0, c = 0;
    switch (id) {
      case kSetTabWindow:
        if (in.int32(a) && in.int32(b)) {
          tabs[b].window = a;
          windows.try_emplace(a, false);
        }
        break;
      case kSetTabIndexInWindow:
        if (in.int32(a) && in.int32(b)) tabs[a].visual_index = b;
        break;
      case kSetSelectedNavigationIndex:
        if (in.int32(a) && in.int32(b)) tabs[a].current = b;
        break;
      case kUpdateTabNavigation:
        navigation(payload);
        break;
      case kTabClosed:
        if (in.int32(a)) tabs.erase(a);
        break;
      case kWindowClosed:
        if (in.int32(a)) windows[a] = true;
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
    std::int32_t length = 0, tab = 0, index = 0, url_length = 0, title_units = 0;
    std::span<const std::uint8_t> url, title;
    if (!in.int32(length) || !in.int32(tab) || !in.int32(index) || !in.int32(url_length) ||
        url_length < 0 || !in.bytes(static_cast<std::size_t>(url_length), url)) {
      return;
    }
    SessionTab& entry = tabs[tab].navigations[index];
    entry.url.assign(reinterpret_cast<const char*>(url.data()), url.size());
    entry.title.clear();
    if (in.int32(title_units) && title_units >= 0 &&
        static_cast<std::size_t>(title_units) <= payload.size() / 2 &&
        in.bytes(static_cast<std::size_t>(title_units) * 2, title)) {
      entry.title = utf16_to_utf8(title);
    }
  }

  void prune(std::int32_t tab_id, std::int32_t start, std::int32_t count) {
    const auto found = tabs.find(tab_id);
    if (found == tabs.end() || count <= 0 || start < 0) return;
    Tab& tab = found->second;
    const std::int64_t end = static_cast<std::int64_t>(start) + count;
    std::map<std::int32_t, SessionTab> kept;
    for (auto& [index, entry] : tab.navigations) {
      if (index < start) {
        kept.emplace(index, std::move(entry));
      } else if (index >= end) {
        kept.emplace(static_cast<std::int32_t>(index - count), std::move(entry));
      }
    }
    tab.navigations = std::move(kept);
    if (tab.current >= end) {
      tab.current -= count;
    } else if (tab.current >= start) {
      tab.current = start;
    }
  }

  std::vector<SessionWindow> windows_in_order() const {
    // Window id → (visual index, tab id) → current entry.
    std::map<std::int32_t, std::map<std::pair<std::int32_t, std::int32_t>, const SessionTab*>> open;
    for (const auto& [tab_id, tab] : tabs) {
      if (!tab.window || tab.navigations.empty()) continue;
      const auto window = windows.find(*tab.window);
      if (window == windows.end() || window->second) continue;
      auto current = tab.navigations.lower_bound(tab.current);
      if (current == tab.navigations.end()) current = std::prev(tab.navigations.end());
      open[*tab.window][{tab.visual_index, tab_id}] = &current->second;
    }
    std::vector<SessionWindow> out;
    for (const auto& [window_id, window_tabs] : open) {
      SessionWindow& window = out.emplace_back();
      for (const auto& [order, entry] : window_tabs) window.tabs.push_back(*entry);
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
    offset += size;
  }
  return replay.windows_in_order();
}

}  // namespace quillmar::tab_host
