#include "browser_tabs/testing/legacy_session_walk.h"

#include <simdjson.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "browser_tabs/browsers.h"
#include "browser_tabs/filter_tabs.h"
#include "browser_tabs/huge_pages.h"
#include "browser_tabs/tab_limits.h"

namespace quillmar::browser_tabs::legacy {
namespace {

namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

static_assert(kDocumentPadding >= simdjson::SIMDJSON_PADDING);

constexpr char kUnreadable[] = "Firefox returned an unreadable session.";

// JSON's number grammar; simdjson refuses integers beyond 64 bits and out-of-range exponents,
// which are still one JSON value each.
bool is_json_number(std::string_view token) {
  while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                            token.back() == '\r')) {
    token.remove_suffix(1);
  }
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i;
    return i > start;
  };
  if (i < token.size() && token[i] == '-') ++i;
  if (i < token.size() && token[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < token.size() && token[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == token.size();
}

std::string_view raw_token(od::value& value) { return value.raw_json_token(); }
std::string_view raw_token(od::document& document) {
  std::string_view token;
  return document.raw_json_token().get(token) == SUCCESS ? token : std::string_view();
}

// The text between a string token's quotes, its escapes left in it, checked without unescaping:
// strings the walk does not use are most of a session. The parser refuses raw control characters
// and invalid UTF-8 in the whole document before the walk starts, so only the escapes are left to
// check here, and most strings have none.
std::optional<std::string_view> string_content(std::string_view token) {
  while (!token.empty() && token.back() != '"') token.remove_suffix(1);  // white space after it
  if (token.size() < 2 || token.front() != '"') return std::nullopt;
  const std::string_view content = token.substr(1, token.size() - 2);
  for (auto at = content.find('\\'); at != std::string_view::npos; at = content.find('\\', at)) {
    if (++at == content.size()) return std::nullopt;
    switch (content[at]) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't':
        ++at;
        break;
      case 'u':
        if (content.size() - at <= 4) return std::nullopt;
        for (std::size_t h = 1; h <= 4; ++h) {
          if (!std::isxdigit(static_cast<unsigned char>(content[at + h]))) return std::nullopt;
        }
        at += 5;
        break;
      default:
        return std::nullopt;
    }
  }
  return content;
}

bool is_json_string(std::string_view token) { return string_content(token).has_value(); }

// A member's key. Read in place when it has no escape (the parser would otherwise copy every key
// of the document into its string buffer, which a document of long keys makes as large as
// itself); checked as a JSON string either way.
error_code read_key(od::field& field, std::string_view& key) {
  const char* const start = field.key().raw();  // just after the opening quote
  const char* end = start;
  bool escaped = false;
  // The parser has found every string's closing quote and pads the buffer, so this ends in it.
  while (*end != '"') {
    if (*end == '\\') {
      escaped = true;
      ++end;
    }
    ++end;
  }
  if (escaped) return field.unescaped_key().get(key);
  key = std::string_view(start, static_cast<std::size_t>(end - start));
  return is_json_string(std::string_view(start - 1, key.size() + 2)) ? SUCCESS
                                                                     : simdjson::STRING_ERROR;
}

// A number read for its integer value: set only for an integer of at least 0 that fits 64 bits.
template <class Source>
error_code read_number(Source& source, std::optional<std::uint64_t>& unsigned_value) {
  unsigned_value.reset();
  od::number number;
  if (const error_code e = source.get_number().get(number); e != SUCCESS) {
    if (e != simdjson::NUMBER_ERROR || !is_json_number(raw_token(source))) return e;
    return SUCCESS;  // valid, but beyond what an integer of ours can be
  }
  if (number.is_uint64()) {
    unsigned_value = number.get_uint64();
  } else if (number.is_int64() && number.get_int64() >= 0) {
    unsigned_value = static_cast<std::uint64_t>(number.get_int64());
  }
  return SUCCESS;
}

// Values nested more levels than this below the place they are met are refused. Firefox writes a
// handful of levels; each level costs stack here, and a damaged or hostile file may hold thousands.
constexpr int kMaxSkipDepth = 256;

error_code skip(od::value value, int depth = 0);

error_code skip_object(od::object object, int depth) {
  for (auto field_result : object) {
    od::field field;
    if (const error_code e = std::move(field_result).get(field); e != SUCCESS) return e;
    std::string_view key;
    if (const error_code e = read_key(field, key); e != SUCCESS) return e;
    if (const error_code e = skip(field.value(), depth + 1); e != SUCCESS) return e;
  }
  return SUCCESS;
}

error_code skip_array(od::array array, int depth) {
  for (auto element : array) {
    od::value value;
    if (const error_code e = std::move(element).get(value); e != SUCCESS) return e;
    if (const error_code e = skip(value, depth + 1); e != SUCCESS) return e;
  }
  return SUCCESS;
}

// Reads a value to its end, checking it as it goes.
template <class Source>
error_code skip_value(Source& value, int depth) {
  if (depth >= kMaxSkipDepth) return simdjson::DEPTH_ERROR;
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  switch (type) {
    case od::json_type::object: {
      od::object object;
      if (const error_code e = value.get_object().get(object); e != SUCCESS) return e;
      return skip_object(object, depth);
    }
    case od::json_type::array: {
      od::array array;
      if (const error_code e = value.get_array().get(array); e != SUCCESS) return e;
      return skip_array(array, depth);
    }
    case od::json_type::string: {
      const std::string_view token = raw_token(value);
      od::raw_json_string raw;
      if (const error_code e = value.get_raw_json_string().get(raw); e != SUCCESS) return e;
      return is_json_string(token) ? SUCCESS : simdjson::STRING_ERROR;
    }
    case od::json_type::number: {
      std::optional<std::uint64_t> ignored;
      return read_number(value, ignored);
    }
    case od::json_type::boolean: {
      bool flag;
      return value.get_bool().get(flag);
    }
    case od::json_type::null: {
      bool is_null = false;
      if (const error_code e = value.is_null().get(is_null); e != SUCCESS) return e;
      return is_null ? SUCCESS : simdjson::N_ATOM_ERROR;
    }
  }
  return simdjson::TAPE_ERROR;
}

error_code skip(od::value value, int depth) { return skip_value(value, depth); }

// A string value's text as it stands in the document (escapes still in it), or nullopt after
// checking a value of another type. Unescaped later, and only for the tabs that are kept.
error_code read_string_in_place(od::value value, std::optional<std::string_view>& content) {
  content.reset();
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  if (type != od::json_type::string) return skip(value);
  const std::string_view token = raw_token(value);
  od::raw_json_string raw;
  if (const error_code e = value.get_raw_json_string().get(raw); e != SUCCESS) return e;
  content = string_content(token);
  return content ? SUCCESS : simdjson::STRING_ERROR;
}

// A non-negative integer, or nullopt after checking a value of another kind.
error_code read_unsigned(od::value value, std::optional<std::uint64_t>& number) {
  number.reset();
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  if (type != od::json_type::number) return skip(value);
  return read_number(value, number);
}

// `isPrivate`: true, or an unsigned integer other than 0.
error_code read_private(od::value value, bool& is_private) {
  is_private = false;
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  if (type == od::json_type::boolean) return value.get_bool().get(is_private);
  std::optional<std::uint64_t> number;
  if (const error_code e = read_unsigned(value, number); e != SUCCESS) return e;
  is_private = number.has_value() && *number != 0;
  return SUCCESS;
}

// A history entry's address and title, in place.
struct Entry {
  std::optional<std::string_view> url;
  std::optional<std::string_view> title;
};

error_code read_entry(od::value value, Entry& entry) {
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  if (type != od::json_type::object) return skip(value);
  od::object object;
  if (const error_code e = value.get_object().get(object); e != SUCCESS) return e;
  for (auto field_result : object) {
    od::field field;
    if (const error_code e = std::move(field_result).get(field); e != SUCCESS) return e;
    std::string_view key;
    if (const error_code e = read_key(field, key); e != SUCCESS) return e;
    error_code e;
    if (key == "url") {
      e = read_string_in_place(field.value(), entry.url);
    } else if (key == "title") {
      e = read_string_in_place(field.value(), entry.title);
    } else {
      e = skip(field.value());
    }
    if (e != SUCCESS) return e;
  }
  return SUCCESS;
}

// Entries of one tab remembered (in place) while its object is walked, since its `index`, which
// says which entry counts, usually comes after them. Firefox keeps at most 50; a tab with more than
// this has the rest read again from its text once the index is known, which keeps a damaged or
// crafted list of millions of entries from costing memory here.
constexpr std::size_t kEntriesRemembered = 256;

// What the walk carries beside the result: the parsers, the current tab's entries, and the limits
// of what it keeps.
struct Walk {
  od::parser parser;
  od::document* root = nullptr;
  od::parser entries_parser;           // for the entries of a tab beyond kEntriesRemembered
  const char* readable_end = nullptr;  // the end of the document's padding
  std::vector<Entry> entries;          // the current tab's first entries
  std::string unescaped;               // room for unescaping one string
  std::size_t kept_tabs = 0;           // tabs kept so far, those of unfinished windows included
  std::size_t reply_bytes = 0;         // what they add to the reply's JSON text, at most
  const char* exceeded = nullptr;      // the message, once a limit has stopped the walk
};

// The text of a string read in place, with its escapes replaced by the parser's own routine.
error_code unescape(Walk& walk, std::string_view content, std::string& text) {
  if (content.find('\\') == std::string_view::npos) {
    text.assign(content);
    return SUCCESS;
  }
  walk.unescaped.resize(content.size() + simdjson::SIMDJSON_PADDING);
  auto* end = reinterpret_cast<std::uint8_t*>(walk.unescaped.data());
  std::string_view read;
  if (const error_code e =
          walk.parser
              .unescape(od::raw_json_string(reinterpret_cast<const std::uint8_t*>(content.data())),
                        end)
              .get(read);
      e != SUCCESS) {
    return e;
  }
  text.assign(read);
  return SUCCESS;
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

// A tab's history entries as the tab object is walked: every element is checked, the first
// kEntriesRemembered are remembered in walk.entries, and `text` is set to the list's JSON text
// when there are more.
error_code read_entries(Walk& walk, od::value value, std::uint64_t& count,
                        std::optional<std::string_view>& text) {
  walk.entries.clear();
  count = 0;
  text.reset();
  const char* const start = raw_token(value).data();
  od::array array;
  if (const error_code e = value.get_array().get(array); e != SUCCESS) return e;
  for (auto element : array) {
    od::value item;
    if (const error_code e = std::move(element).get(item); e != SUCCESS) return e;
    const error_code e =
        count < kEntriesRemembered ? read_entry(item, walk.entries.emplace_back()) : skip(item);
    if (e != SUCCESS) return e;
    ++count;
  }
  if (count > kEntriesRemembered) {
    // The list ends just before the token after it (inside a tab object, never the document's end).
    const char* end = nullptr;
    if (const error_code e = walk.root->current_location().get(end); e != SUCCESS) return e;
    while (end > start && end[-1] != ']') --end;
    text = std::string_view(start, static_cast<std::size_t>(end - start));
  }
  return SUCCESS;
}

// The entry at `wanted` (from 0) of a list already checked by read_entries, read again from its
// text.
error_code reread_entry(Walk& walk, std::string_view text, std::uint64_t wanted, Entry& current) {
  od::document document;
  const auto readable = static_cast<std::size_t>(walk.readable_end - text.data());
  if (const error_code e =
          walk.entries_parser.iterate(text.data(), text.size(), readable).get(document);
      e != SUCCESS) {
    return e;
  }
  od::array array;
  if (const error_code e = document.get_array().get(array); e != SUCCESS) return e;
  std::uint64_t count = 0;
  for (auto element : array) {
    od::value item;
    if (const error_code e = std::move(element).get(item); e != SUCCESS) return e;
    if (count++ == wanted) return read_entry(item, current);  // the others were checked once
  }
  return SUCCESS;
}

// What one tab object says, read in whatever order its members come; its entries are in
// walk.entries.
struct TabFields {
  bool is_private = false;
  std::optional<std::uint64_t> index;
  std::uint64_t entry_count = 0;
  std::optional<std::string_view> entries_text;  // when there are more than walk.entries holds
  std::optional<std::string_view> image;         // in place
};

error_code read_tab(Walk& walk, od::value value, TabFields& tab) {
  walk.entries.clear();
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  if (type != od::json_type::object) return skip(value);
  od::object object;
  if (const error_code e = value.get_object().get(object); e != SUCCESS) return e;
  for (auto field_result : object) {
    od::field field;
    if (const error_code e = std::move(field_result).get(field); e != SUCCESS) return e;
    std::string_view key;
    if (const error_code e = read_key(field, key); e != SUCCESS) return e;
    error_code e;
    if (key == "isPrivate") {
      e = read_private(field.value(), tab.is_private);
    } else if (key == "index") {
      e = read_unsigned(field.value(), tab.index);
    } else if (key == "entries") {
      // Given twice, the last one counts (each is checked).
      walk.entries.clear();
      tab.entry_count = 0;
      tab.entries_text.reset();
      od::json_type member_type;
      if (e = field.value().type().get(member_type); e != SUCCESS) return e;
      e = member_type == od::json_type::array
              ? read_entries(walk, field.value(), tab.entry_count, tab.entries_text)
              : skip(field.value());
    } else if (key == "image") {
      e = read_string_in_place(field.value(), tab.image);
    } else {
      e = skip(field.value());
    }
    if (e != SUCCESS) return e;
  }
  return SUCCESS;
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

error_code add_tab(Walk& walk, const TabFields& fields, std::size_t window, std::size_t position,
                   WindowTabs& into) {
  if (fields.is_private) return SUCCESS;
  std::optional<Entry> entry;
  if (fields.index && *fields.index >= 1 && *fields.index <= fields.entry_count) {
    const std::uint64_t wanted = *fields.index - 1;
    if (wanted < walk.entries.size()) {
      entry = walk.entries[wanted];
    } else if (const error_code e =
                   reread_entry(walk, *fields.entries_text, wanted, entry.emplace());
               e != SUCCESS) {
      return e;
    }
  }
  // filter_tabs's rule, applied here so that only the tabs kept cost a copy.
  BrowserTab tab;
  if (!entry || !entry->url) {
    ++into.skipped;
    return SUCCESS;
  }
  if (const error_code e = unescape(walk, *entry->url, tab.url); e != SUCCESS) return e;
  if (!is_plain_web_address(tab.url)) {
    ++into.skipped;
    return SUCCESS;
  }
  if (entry->title && !entry->title->empty()) {
    if (const error_code e = unescape(walk, *entry->title, tab.title); e != SUCCESS) return e;
  }
  if (tab.title.empty()) tab.title = tab.url;
  if (fields.image) {
    std::string image;
    if (const error_code e = unescape(walk, *fields.image, image); e != SUCCESS) return e;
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
    return simdjson::CAPACITY;
  }
  if (walk.reply_bytes > kMaxTabReplyBytes) {
    walk.exceeded = kTooMuchTabData;
    return simdjson::CAPACITY;
  }
  into.tabs.push_back(std::move(tab));
  return SUCCESS;
}

error_code read_tabs(Walk& walk, od::value value, std::size_t window, WindowTabs& into) {
  take_back(walk, into);  // a second `tabs` replaces the first
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  if (type != od::json_type::array) return skip(value);
  od::array array;
  if (const error_code e = value.get_array().get(array); e != SUCCESS) return e;
  std::size_t position = 0;
  for (auto element : array) {
    od::value item;
    if (const error_code e = std::move(element).get(item); e != SUCCESS) return e;
    TabFields fields;
    if (const error_code e = read_tab(walk, item, fields); e != SUCCESS) return e;
    if (const error_code e = add_tab(walk, fields, window, position++, into); e != SUCCESS) {
      return e;
    }
  }
  return SUCCESS;
}

error_code read_window(Walk& walk, od::value value, std::size_t window, TabResult& result) {
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  if (type != od::json_type::object) return skip(value);
  od::object object;
  if (const error_code e = value.get_object().get(object); e != SUCCESS) return e;
  bool is_private = false;
  WindowTabs tabs{result.tabs, result.tabs.size()};
  for (auto field_result : object) {
    od::field field;
    if (const error_code e = std::move(field_result).get(field); e != SUCCESS) return e;
    std::string_view key;
    if (const error_code e = read_key(field, key); e != SUCCESS) return e;
    error_code e;
    if (key == "isPrivate") {
      e = read_private(field.value(), is_private);
    } else if (key == "tabs") {
      e = read_tabs(walk, field.value(), window, tabs);
    } else {
      e = skip(field.value());
    }
    if (e != SUCCESS) return e;
  }
  if (is_private) {
    take_back(walk, tabs);
    return SUCCESS;
  }
  result.skipped += tabs.skipped;
  return SUCCESS;
}

error_code read_windows(Walk& walk, od::value value, TabResult& result) {
  result.tabs.clear();
  result.skipped = 0;
  walk.kept_tabs = 0;
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  if (type != od::json_type::array) return skip(value);
  od::array array;
  if (const error_code e = value.get_array().get(array); e != SUCCESS) return e;
  std::size_t window = 0;
  for (auto element : array) {
    od::value item;
    if (const error_code e = std::move(element).get(item); e != SUCCESS) return e;
    if (const error_code e = read_window(walk, item, window++, result); e != SUCCESS) return e;
  }
  return SUCCESS;
}

error_code walk_root(Walk& walk, od::document& document, TabResult& result) {
  od::json_type type;
  if (const error_code e = document.type().get(type); e != SUCCESS) return e;
  if (type != od::json_type::object) {
    if (type == od::json_type::array) {
      od::array array;
      if (const error_code e = document.get_array().get(array); e != SUCCESS) return e;
      return skip_array(array, 0);
    }
    return skip_value(document, 0);
  }
  od::object object;
  if (const error_code e = document.get_object().get(object); e != SUCCESS) return e;
  for (auto field_result : object) {
    od::field field;
    if (const error_code e = std::move(field_result).get(field); e != SUCCESS) return e;
    std::string_view key;
    if (const error_code e = read_key(field, key); e != SUCCESS) return e;
    const error_code e =
        key == "windows" ? read_windows(walk, field.value(), result) : skip(field.value());
    if (e != SUCCESS) return e;
  }
  return SUCCESS;
}

// Whether the document holds nothing after the value just walked.
bool at_end(od::document& document) {
  const char* location = nullptr;
  return document.current_location().get(location) == simdjson::OUT_OF_BOUNDS;
}

// How many places the parser's index will list, at most: every bracket, colon and comma outside
// strings, and the start of every string and every other token. The index takes four bytes for
// each.
std::size_t structural_places(std::string_view text) {
  std::size_t places = 1;  // the parser's end mark
  bool in_token = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '{':
      case '}':
      case '[':
      case ']':
      case ':':
      case ',':
        ++places;
        in_token = false;
        break;
      case ' ':
      case '\t':
      case '\n':
      case '\r':
        in_token = false;
        break;
      case '"':
        ++places;
        in_token = false;
        // On to the closing quote, the first one after an even run of backslashes: strings are
        // most of a session, and a search for the quote reads them many bytes at a time.
        for (;;) {
          const std::size_t close = text.find('"', i + 1);
          if (close == std::string_view::npos) return places;
          std::size_t backslashes = 0;
          while (text[close - 1 - backslashes] == '\\') ++backslashes;
          i = close;
          if (backslashes % 2 == 0) break;
        }
        break;
      default:
        if (!in_token) ++places;
        in_token = true;
    }
  }
  return places;
}

}  // namespace

Result<TabResult> walk_session(const SessionDocument& document) {
  // The parser indexes the whole document before the walk starts, four bytes for each place; a
  // document that is nothing but punctuation would take four times its size for that alone.
  if (structural_places(document.text()) > kMaxStructuralPlaces) return Error{kTooLarge};
  TabResult result;
  result.running = true;
  // Room for as many tabs as the document could hold (a kept tab takes some 40 bytes at the least):
  // the pages of the room the tabs do not reach are never touched, and the list is never moved.
  result.tabs.reserve(std::min(kMaxImportedTabs, document.size / 40 + 1));
  prefer_huge_pages(result.tabs.data(), result.tabs.capacity() * sizeof(BrowserTab));
  Walk walk;
  walk.readable_end = reinterpret_cast<const char*>(document.buffer.get()) + document.capacity;
  od::document root;
  walk.root = &root;
  if (walk.parser.iterate(document.buffer.get(), document.size, document.capacity).get(root) !=
          SUCCESS ||
      walk_root(walk, root, result) != SUCCESS || !at_end(root)) {
    if (walk.exceeded != nullptr) return Error{walk.exceeded};
    return Error{kUnreadable};
  }
  return result;
}

}  // namespace quillmar::browser_tabs::legacy
