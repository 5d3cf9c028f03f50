#include "browser_tabs/session_walk.h"

#include <simdjson.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "browser_tabs/browsers.h"
#include "browser_tabs/filter_tabs.h"
#include "browser_tabs/tab_limits.h"

namespace quillmar::browser_tabs {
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

// Checks a string token in place (its escapes and the absence of raw control characters) without
// unescaping it: strings the walk does not use are most of a session. UTF-8 is checked for the
// whole document when parsing starts.
bool is_json_string(std::string_view token) {
  while (!token.empty() && token.back() != '"') token.remove_suffix(1);  // white space after it
  if (token.size() < 2 || token.front() != '"') return false;
  const std::string_view content = token.substr(1, token.size() - 2);
  for (std::size_t i = 0; i < content.size(); ++i) {
    const auto c = static_cast<unsigned char>(content[i]);
    if (c < 0x20) return false;
    if (c != '\\') continue;
    if (++i == content.size()) return false;
    switch (content[i]) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't':
        break;
      case 'u':
        if (content.size() - i <= 4) return false;
        for (std::size_t h = 1; h <= 4; ++h) {
          if (!std::isxdigit(static_cast<unsigned char>(content[i + h]))) return false;
        }
        i += 4;
        break;
      default:
        return false;
    }
  }
  return true;
}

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

// A string value, or nullopt after checking a value of another type.
error_code read_string(od::value value, std::optional<std::string_view>& text) {
  text.reset();
  od::json_type type;
  if (const error_code e = value.type().get(type); e != SUCCESS) return e;
  if (type != od::json_type::string) return skip(value);
  std::string_view read;
  if (const error_code e = value.get_string().get(read); e != SUCCESS) return e;
  text = read;
  return SUCCESS;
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
      e = read_string(field.value(), entry.url);
    } else if (key == "title") {
      e = read_string(field.value(), entry.title);
    } else {
      e = skip(field.value());
    }
    if (e != SUCCESS) return e;
  }
  return SUCCESS;
}

// What the walk carries beside the result: the parser that reads a tab's history entries once the
// whole tab is known, and the limits of what it keeps.
struct Walk {
  od::parser entries_parser;
  const char* readable_end = nullptr;  // the end of the document's padding
  std::size_t kept_tabs = 0;           // tabs kept so far, those of unfinished windows included
  std::size_t reply_bytes = 0;         // what they add to the reply's JSON text, at most
  const char* exceeded = nullptr;      // the message, once a limit has stopped the walk
};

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

// A tab's history entries, read from their JSON text once the tab's `index` is known: every
// element is checked, and the one at `wanted` (from 0) is read. Reading them while the tab object
// is walked would mean keeping every entry until `index`, which may come last, says which one
// counts.
constexpr std::uint64_t kNoEntryWanted = UINT64_MAX;

error_code read_entries(Walk& walk, std::string_view text, std::uint64_t wanted,
                        std::optional<Entry>& current, std::uint64_t& count) {
  current.reset();
  count = 0;
  od::document document;
  const auto readable = static_cast<std::size_t>(walk.readable_end - text.data());
  if (const error_code e =
          walk.entries_parser.iterate(text.data(), text.size(), readable).get(document);
      e != SUCCESS) {
    return e;
  }
  od::array array;
  if (const error_code e = document.get_array().get(array); e != SUCCESS) return e;
  for (auto element : array) {
    od::value item;
    if (const error_code e = std::move(element).get(item); e != SUCCESS) return e;
    error_code e;
    if (count == wanted) {
      e = read_entry(item, current.emplace());
    } else {
      e = skip(item);
    }
    if (e != SUCCESS) return e;
    ++count;
  }
  const char* location = nullptr;
  return document.current_location().get(location) == simdjson::OUT_OF_BOUNDS
             ? SUCCESS
             : simdjson::TRAILING_CONTENT;
}

// What one tab object says, read in whatever order its members come.
struct TabFields {
  bool is_private = false;
  std::optional<std::uint64_t> index;
  std::optional<std::string_view> entries;  // the JSON text of the list
  std::optional<std::string_view> image;
};

error_code read_tab(Walk& walk, od::value value, TabFields& tab) {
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
      if (tab.entries) {  // given twice: the last one counts, but each must be sound
        std::optional<Entry> unused;
        std::uint64_t count = 0;
        if (e = read_entries(walk, *tab.entries, kNoEntryWanted, unused, count); e != SUCCESS) {
          return e;
        }
        tab.entries.reset();
      }
      od::json_type member_type;
      if (e = field.value().type().get(member_type); e != SUCCESS) return e;
      if (member_type == od::json_type::array) {
        od::array array;
        std::string_view text;
        if (e = field.value().get_array().get(array); e == SUCCESS) e = array.raw_json().get(text);
        if (e == SUCCESS) tab.entries = text;
      } else {
        e = skip(field.value());
      }
    } else if (key == "image") {
      e = read_string(field.value(), tab.image);
    } else {
      e = skip(field.value());
    }
    if (e != SUCCESS) return e;
  }
  return SUCCESS;
}

// The tabs of one window, kept aside until the whole window object has been read, since its
// `isPrivate` may come after its `tabs`.
struct WindowTabs {
  std::vector<BrowserTab> tabs;
  std::uint32_t skipped = 0;
};

error_code add_tab(Walk& walk, const TabFields& fields, std::size_t window, std::size_t position,
                   WindowTabs& into) {
  const bool index_usable = fields.index && *fields.index >= 1;
  std::optional<Entry> entry;
  std::uint64_t count = 0;
  if (fields.entries) {
    const std::uint64_t wanted =
        index_usable && !fields.is_private ? *fields.index - 1 : kNoEntryWanted;
    if (const error_code e = read_entries(walk, *fields.entries, wanted, entry, count);
        e != SUCCESS) {
      return e;
    }
  }
  if (fields.is_private) return SUCCESS;
  // filter_tabs's rule, applied here so that only the tabs kept cost a copy.
  if (!index_usable || !entry || !entry->url || !is_plain_web_address(*entry->url)) {
    ++into.skipped;
    return SUCCESS;
  }
  BrowserTab tab;
  tab.id = std::string(kFirefoxId) + ":" + std::to_string(window) + ":" + std::to_string(position);
  tab.browser_id = kFirefoxId;
  tab.url = *entry->url;
  tab.title = entry->title && !entry->title->empty() ? *entry->title : *entry->url;
  tab.window_index = static_cast<std::uint32_t>(window + 1);
  if (fields.image && fields.image->size() <= kMaxFaviconBytes) tab.favicon = *fields.image;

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
  into = WindowTabs{};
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
  WindowTabs tabs;
  for (auto field_result : object) {
    od::field field;
    if (const error_code e = std::move(field_result).get(field); e != SUCCESS) return e;
    std::string_view key;
    if (const error_code e = read_key(field, key); e != SUCCESS) return e;
    error_code e;
    if (key == "isPrivate") {
      e = read_private(field.value(), is_private);
    } else if (key == "tabs") {
      walk.kept_tabs -= tabs.tabs.size();  // a second `tabs` replaces the first
      e = read_tabs(walk, field.value(), window, tabs);
    } else {
      e = skip(field.value());
    }
    if (e != SUCCESS) return e;
  }
  if (is_private) {
    walk.kept_tabs -= tabs.tabs.size();
    return SUCCESS;
  }
  for (auto& tab : tabs.tabs) result.tabs.push_back(std::move(tab));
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
  bool in_string = false, escaped = false, in_token = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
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
        in_string = true;
        in_token = false;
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
  Walk walk;
  walk.readable_end = reinterpret_cast<const char*>(document.buffer.get()) + document.capacity;
  od::parser parser;
  od::document root;
  if (parser.iterate(document.buffer.get(), document.size, document.capacity).get(root) !=
          SUCCESS ||
      walk_root(walk, root, result) != SUCCESS || !at_end(root)) {
    if (walk.exceeded != nullptr) return Error{walk.exceeded};
    return Error{kUnreadable};
  }
  return result;
}

}  // namespace quillmar::browser_tabs
