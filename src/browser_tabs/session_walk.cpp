#include "browser_tabs/session_walk.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "browser_tabs/browsers.h"
#include "browser_tabs/filter_tabs.h"
#include "browser_tabs/huge_pages.h"
#include "browser_tabs/json_reader.h"
#include "browser_tabs/moz_lz4.h"
#include "browser_tabs/tab_limits.h"

namespace quillmar::browser_tabs {
namespace {

using Kind = JsonReader::Kind;

// A string's text as the document writes it (escapes still in it), kept while the walk has not yet
// learned whether it is needed; unescaped later, and only for the tabs that are kept.
struct RawText {
  std::size_t start = 0;  // in Walk::texts
  std::size_t size = 0;
};

// A history entry's address and title.
struct Entry {
  std::optional<RawText> url;
  std::optional<RawText> title;
};

// What one tab object says, read in whatever order its members come; its entries are in
// Walk::entries.
struct TabFields {
  bool is_private = false;
  std::optional<std::uint64_t> index;
  std::optional<RawText> image;
};

// What the walk carries beside the result: the reader, the current tab's entries, and the limits
// of what it keeps.
struct Walk {
  explicit Walk(TextSource& text) : reader(text) {}

  JsonReader reader;
  // The current tab's entries and the texts they point into: the document is not kept, and a
  // tab's `index`, which says which entry counts, usually comes after them. Cleared for each tab,
  // so they hold at most one tab's addresses and titles.
  std::vector<Entry> entries;
  std::string texts;
  std::string unescaped;           // room for unescaping one string
  std::size_t kept_tabs = 0;       // tabs kept so far, those of unfinished windows included
  std::size_t reply_bytes = 0;     // what they add to the reply's JSON text, at most
  const char* exceeded = nullptr;  // the message, once a limit has stopped the walk

  std::string_view text(const RawText& raw) const {
    return std::string_view(texts).substr(raw.start, raw.size);
  }
};

// A string value kept raw in walk.texts, or nullopt after checking a value of another type.
bool read_string(Walk& walk, std::optional<RawText>& raw) {
  raw.reset();
  if (walk.reader.peek() != Kind::kString) return walk.reader.skip();
  const std::size_t start = walk.texts.size();
  if (!walk.reader.string(&walk.texts)) return false;
  raw = RawText{start, walk.texts.size() - start};
  return true;
}

// A non-negative integer, or nullopt after checking a value of another kind.
bool read_unsigned(Walk& walk, std::optional<std::uint64_t>& number) {
  number.reset();
  if (walk.reader.peek() != Kind::kNumber) return walk.reader.skip();
  return walk.reader.number(number);
}

// `isPrivate`: true, or an unsigned integer other than 0.
bool read_private(Walk& walk, bool& is_private) {
  is_private = false;
  if (walk.reader.peek() == Kind::kBoolean) return walk.reader.boolean(is_private);
  std::optional<std::uint64_t> number;
  if (!read_unsigned(walk, number)) return false;
  is_private = number.has_value() && *number != 0;
  return true;
}

// Walks the members of the object the reader is at, handing each key to `member`, which reads its
// value. Anything but an object is checked and passed.
template <class Member>
bool read_object(Walk& walk, Member member) {
  if (walk.reader.peek() != Kind::kObject) return walk.reader.skip();
  bool more = false;
  if (!walk.reader.enter(more)) return false;
  while (more) {
    std::string_view key;
    if (!walk.reader.key(key) || !member(key) || !walk.reader.next_member(more)) return false;
  }
  return true;
}

// Walks the elements of the array the reader is at, calling `element` for each; anything but an
// array is checked and passed.
template <class Element>
bool read_array(Walk& walk, Element element) {
  if (walk.reader.peek() != Kind::kArray) return walk.reader.skip();
  bool more = false;
  if (!walk.reader.enter(more)) return false;
  while (more) {
    if (!element() || !walk.reader.next_element(more)) return false;
  }
  return true;
}

bool read_entry(Walk& walk, Entry& entry) {
  return read_object(walk, [&](std::string_view key) {
    if (key == "url") return read_string(walk, entry.url);
    if (key == "title") return read_string(walk, entry.title);
    return walk.reader.skip();
  });
}

bool read_tab(Walk& walk, TabFields& tab) {
  walk.entries.clear();
  walk.texts.clear();
  return read_object(walk, [&](std::string_view key) {
    if (key == "isPrivate") return read_private(walk, tab.is_private);
    if (key == "index") return read_unsigned(walk, tab.index);
    if (key == "entries") {
      // Given twice, the last one counts (each is checked). The texts of the first stay until the
      // tab ends: the image may be among them.
      walk.entries.clear();
      return read_array(walk, [&] { return read_entry(walk, walk.entries.emplace_back()); });
    }
    if (key == "image") return read_string(walk, tab.image);
    return walk.reader.skip();
  });
}

// The tabs of one window, added to the result's list from `first` on. They are taken back when
// the window turns out to be private (its `isPrivate` may come after its `tabs`) or gives its
// `tabs` again.
struct WindowTabs {
  std::vector<BrowserTab>& tabs;
  std::size_t first = 0;
  std::uint32_t skipped = 0;
};

void take_back(Walk& walk, WindowTabs& window) {
  walk.kept_tabs -= window.tabs.size() - window.first;
  window.tabs.erase(window.tabs.begin() + static_cast<std::ptrdiff_t>(window.first),
                    window.tabs.end());
  window.skipped = 0;
}

// The text of a string kept raw, its escapes replaced.
bool unescape(Walk& walk, const RawText& raw, std::string& text) {
  const std::string_view content = walk.text(raw);
  if (content.find('\\') == std::string_view::npos) {
    text.assign(content);
    return true;
  }
  if (!unescape_json(content, walk.unescaped)) return false;
  text.assign(walk.unescaped);
  return true;
}

// Bytes of a string written as JSON, at most: quotes, escapes, and the raw UTF-8 of the rest.
std::size_t json_text_bytes(std::string_view text) {
  std::size_t bytes = 2;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    bytes += byte == '"' || byte == '\\' ? 2 : byte < 0x20 ? 6 : 1;
  }
  return bytes;
}

// The keys, punctuation and window number of one tab in the reply, at most.
constexpr std::size_t kTabJsonOverhead = 96;

bool add_tab(Walk& walk, const TabFields& fields, std::size_t window, std::size_t position,
             WindowTabs& into) {
  if (fields.is_private) return true;
  const Entry* entry = nullptr;
  if (fields.index && *fields.index >= 1 && *fields.index <= walk.entries.size()) {
    entry = &walk.entries[*fields.index - 1];
  }
  // filter_tabs's rule, applied here so that only the tabs kept cost a copy.
  BrowserTab tab;
  if (entry == nullptr || !entry->url) {
    ++into.skipped;
    return true;
  }
  if (!unescape(walk, *entry->url, tab.url)) return false;
  if (!is_plain_web_address(tab.url)) {
    ++into.skipped;
    return true;
  }
  if (entry->title && entry->title->size > 0 && !unescape(walk, *entry->title, tab.title)) {
    return false;
  }
  if (tab.title.empty()) tab.title = tab.url;
  if (fields.image) {
    std::string image;
    if (!unescape(walk, *fields.image, image)) return false;
    if (image.size() <= kMaxFaviconBytes) tab.favicon = std::move(image);
  }
  tab.id = std::string(kFirefoxId) + ":" + std::to_string(window) + ":" + std::to_string(position);
  tab.browser_id = kFirefoxId;
  tab.window_index = static_cast<std::uint32_t>(window + 1);

  walk.reply_bytes += kTabJsonOverhead + json_text_bytes(tab.id) + json_text_bytes(tab.browser_id) +
                      json_text_bytes(tab.title) + json_text_bytes(tab.url) +
                      (tab.favicon ? json_text_bytes(*tab.favicon) : 0);
  if (++walk.kept_tabs > kMaxImportedTabs) {
    walk.exceeded = kTooManyTabs;
    return false;
  }
  if (walk.reply_bytes > kMaxTabReplyBytes) {
    walk.exceeded = kTooMuchTabData;
    return false;
  }
  into.tabs.push_back(std::move(tab));
  return true;
}

bool read_tabs(Walk& walk, std::size_t window, WindowTabs& into) {
  take_back(walk, into);  // a second `tabs` replaces the first
  std::size_t position = 0;
  return read_array(walk, [&] {
    TabFields fields;
    return read_tab(walk, fields) && add_tab(walk, fields, window, position++, into);
  });
}

bool read_window(Walk& walk, std::size_t window, TabResult& result) {
  if (walk.reader.peek() != Kind::kObject) return walk.reader.skip();
  bool is_private = false;
  WindowTabs tabs{result.tabs, result.tabs.size()};
  const bool read = read_object(walk, [&](std::string_view key) {
    if (key == "isPrivate") return read_private(walk, is_private);
    if (key == "tabs") return read_tabs(walk, window, tabs);
    return walk.reader.skip();
  });
  if (!read) return false;
  if (is_private) {
    take_back(walk, tabs);
    return true;
  }
  result.skipped += tabs.skipped;
  return true;
}

bool read_windows(Walk& walk, TabResult& result) {
  result.tabs.clear();
  result.skipped = 0;
  walk.kept_tabs = 0;
  std::size_t window = 0;
  return read_array(walk, [&] { return read_window(walk, window++, result); });
}

bool walk_root(Walk& walk, TabResult& result) {
  return read_object(walk, [&](std::string_view key) {
    return key == "windows" ? read_windows(walk, result) : walk.reader.skip();
  });
}

}  // namespace

Result<TabResult> walk_session(TextSource& text, std::size_t size) {
  TabResult result;
  result.running = true;
  // Room for as many tabs as the document could hold (a kept tab takes some 40 bytes at the least):
  // the pages of the room the tabs do not reach are never touched, and the list is never moved.
  result.tabs.reserve(std::min(kMaxImportedTabs, size / 40 + 1));
  prefer_huge_pages(result.tabs.data(), result.tabs.capacity() * sizeof(BrowserTab));
  Walk walk(text);
  if (!walk_root(walk, result) || !walk.reader.at_end()) {
    if (walk.exceeded != nullptr) return Error{walk.exceeded};
    return Error{kUnreadableSession};
  }
  if (walk.reader.places() > kMaxStructuralPlaces) return Error{kTooLarge};
  return result;
}

}  // namespace quillmar::browser_tabs
