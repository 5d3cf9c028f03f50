/*
 * Parses a URL, alone or against a base, into a Url, and writes one back as text. Url::parse turns
 * the input into code points for UrlParser, whose states read them, gather text in buffer_ and
 * store finished parts in url_. A state hands over by setting state_ and, where needed, moving
 * pointer_, since run() adds one after each step. A step that returns false ends the parse, and
 * the half-filled url_ is not taken. Host parsing and percent-encoding come from the url_internal
 * helpers.
 */
#include "support/url.h"

#include <utility>

#include "support/internal/url_host.h"
#include "support/internal/url_percent_encode.h"
#include "support/utf8.h"

namespace quillmar {
namespace {

using url_internal::append_percent_encoded;
using url_internal::EncodeSet;

// Lies beyond the Unicode range, so it cannot be mistaken for a code point of the input.
constexpr char32_t kEof = 0xFFFFFFFF;

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

bool is_special_scheme(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
         scheme == "ftp" || scheme == "file";
}

bool is_ascii_alpha(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
char32_t ascii_lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

std::string to_utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) utf8::append(out, c);
  return out;
}

// The "|" form is accepted in input only; path() rewrites it to ":" when it stores the segment.
bool is_windows_drive_letter(std::u32string_view text) {
  return text.size() == 2 && is_ascii_alpha(text[0]) && (text[1] == ':' || text[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view text) {
  return text.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

// The letter must stand as a whole segment: "C:/x" and "C|" match, "C:x" does not.
bool starts_with_windows_drive_letter(std::u32string_view text) {
  if (text.size() < 2 || !is_windows_drive_letter(text.substr(0, 2))) return false;
  if (text.size() == 2) return true;
  const char32_t c = text[2];
  return c == '/' || c == '\\' || c == '?' || c == '#';
}

// Only text is folded, so lower must already be in lower case.
bool equals_ignoring_ascii_case(std::u32string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ascii_lower(text[i]) != static_cast<unsigned char>(lower[i])) return false;
  }
  return true;
}

// A dot spelled "%2e" or "%2E" counts too, so path() resolves such segments just like plain ones.
bool is_single_dot_segment(std::u32string_view segment) {
  return segment == U"." || equals_ignoring_ascii_case(segment, "%2e");
}

bool is_double_dot_segment(std::u32string_view segment) {
  return segment == U".." || equals_ignoring_ascii_case(segment, ".%2e") ||
         equals_ignoring_ascii_case(segment, "%2e.") ||
         equals_ignoring_ascii_case(segment, "%2e%2e");
}

// Decodes UTF-8 (invalid bytes become U+FFFD), strips leading and trailing C0 controls and
// spaces and removes every tab and newline, as the standard's first steps do.
std::u32string prepare_input(std::string_view input) {
  std::u32string out;
  out.reserve(input.size());  // at most one code point for each byte
  for (utf8::Decoder decoder(trim_c0_control_or_space(input)); !decoder.done(); decoder.next()) {
    const char32_t c = decoder.valid() ? decoder.scalar() : 0xFFFD;
    if (c != '\t' && c != '\n' && c != '\r') out.push_back(c);
  }
  return out;
}

enum class State {
  kSchemeStart,
  kScheme,
  kNoScheme,
  kSpecialRelativeOrAuthority,
  kPathOrAuthority,
  kRelative,
  kRelativeSlash,
  kSpecialAuthoritySlashes,
  kSpecialAuthorityIgnoreSlashes,
  kAuthority,
  kHost,
  kPort,
  kFile,
  kFileSlash,
  kFileHost,
  kPathStart,
  kPath,
  kOpaquePath,
  kQuery,
  kFragment,
};

}  // namespace

// The basic URL parser's state machine, without the state override used by setters.
class UrlParser {
 public:
  // base is kept as a bare pointer, so it must outlive run(). Null means that the input has to
  // bring its own scheme.
  UrlParser(std::u32string input, const Url* base) : input_(std::move(input)), base_(base) {
    buffer_.reserve(input_.size());  // every part it gathers comes from the input
  }

  bool run();
  // Moves the result out, so call it once, after run() has returned true.
  Url take() { return std::move(url_); }

 private:
  char32_t c() const { return at(pointer_); }
  // Lookahead may ask for a position past the end, which reads as kEof.
  char32_t at(std::ptrdiff_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < input_.size() ? input_[i] : kEof;
  }
  std::u32string_view remaining_from(std::ptrdiff_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= input_.size()) return {};
    return std::u32string_view(input_).substr(i);
  }
  // Switches state and reads the current code point again in the new state.
  void reconsume_in(State next) {
    state_ = next;
    // run() adds one before the next step, which brings the pointer back to the same code point.
    --pointer_;
  }
  bool remaining_starts_with(char32_t next) const { return at(pointer_ + 1) == next; }
  bool special() const { return is_special_scheme(url_.scheme_); }
  bool is_slash_or_special_backslash(char32_t ch) const {
    return ch == '/' || (special() && ch == '\\');
  }
  // Shared by authority(), host() and port(). host() reads again what authority() has scanned, so
  // both must stop at the same code point.
  bool ends_host(char32_t ch) const {
    return ch == kEof || ch == '/' || ch == '?' || ch == '#' || (special() && ch == '\\');
  }

  void shorten_path();
  void copy_authority_from_base();
  bool step();

  bool scheme_start();
  bool scheme();
  bool no_scheme();
  bool authority();
  bool host();
  bool port();
  bool file();
  bool file_slash();
  bool file_host();
  bool path_start();
  bool path();
  bool opaque_path();
  bool query();

  std::u32string input_;
  const Url* base_;
  Url url_;
  State state_ = State::kSchemeStart;
  std::ptrdiff_t pointer_ = 0;
  std::u32string buffer_;
  bool at_sign_seen_ = false;
  // While this is set, a colon belongs to a bracketed address and does not start the port.
  bool inside_brackets_ = false;
  // Once this is set, further colons are part of the password.
  bool password_token_seen_ = false;
};

bool UrlParser::run() {
  for (;; ++pointer_) {
    if (!step()) return false;
    if (pointer_ >= static_cast<std::ptrdiff_t>(input_.size())) return true;
  }
}

void UrlParser::shorten_path() {
  auto& path = url_.segments_;
  if (url_.scheme_ == "file" && path.size() == 1 && is_normalized_windows_drive_letter(path[0])) {
    return;
  }
  if (!path.empty()) path.pop_back();
}

void UrlParser::copy_authority_from_base() {
  url_.username_ = base_->username_;
  url_.password_ = base_->password_;
  url_.host_ = base_->host_;
  url_.port_ = base_->port_;
}

bool UrlParser::step() {
  switch (state_) {
    case State::kSchemeStart:
      return scheme_start();
    case State::kScheme:
      return scheme();
    case State::kNoScheme:
      return no_scheme();
    case State::kSpecialRelativeOrAuthority:
      if (c() == '/' && remaining_starts_with('/')) {
        state_ = State::kSpecialAuthorityIgnoreSlashes;
        ++pointer_;
      } else {
        reconsume_in(State::kRelative);
      }
      return true;
    case State::kPathOrAuthority:
      if (c() == '/') {
        state_ = State::kAuthority;
      } else {
        reconsume_in(State::kPath);
      }
      return true;
    // Reached only after scheme() or no_scheme() has found a base, so base_ is used here and in
    // the next state without a null test.
    case State::kRelative:
      url_.scheme_ = base_->scheme_;
      if (is_slash_or_special_backslash(c())) {
        state_ = State::kRelativeSlash;
      } else {
        copy_authority_from_base();
        url_.segments_ = base_->segments_;
        // The base's query survives only if the reference is empty or is just a fragment; the
        // branches below replace or reset it otherwise.
        url_.query_ = base_->query_;
        if (c() == '?') {
          url_.query_ = "";
          state_ = State::kQuery;
        } else if (c() == '#') {
          url_.fragment_ = "";
          state_ = State::kFragment;
        } else if (c() != kEof) {
          url_.query_.reset();
          shorten_path();
          reconsume_in(State::kPath);
        }
      }
      return true;
    case State::kRelativeSlash:
      if (special() && (c() == '/' || c() == '\\')) {
        state_ = State::kSpecialAuthorityIgnoreSlashes;
      } else if (c() == '/') {
        state_ = State::kAuthority;
      } else {
        copy_authority_from_base();
        reconsume_in(State::kPath);
      }
      return true;
    case State::kSpecialAuthoritySlashes:
      state_ = State::kSpecialAuthorityIgnoreSlashes;
      if (c() == '/' && remaining_starts_with('/')) {
        ++pointer_;
      } else {
        --pointer_;
      }
      return true;
    case State::kSpecialAuthorityIgnoreSlashes:
      if (c() != '/' && c() != '\\') {
        reconsume_in(State::kAuthority);
      }
      return true;
    case State::kAuthority:
      return authority();
    case State::kHost:
      return host();
    case State::kPort:
      return port();
    case State::kFile:
      return file();
    case State::kFileSlash:
      return file_slash();
    case State::kFileHost:
      return file_host();
    case State::kPathStart:
      return path_start();
    case State::kPath:
      return path();
    case State::kOpaquePath:
      return opaque_path();
    case State::kQuery:
      return query();
    case State::kFragment:
      // Each move to this state first sets fragment_ to an empty string, so there is a value to
      // append to.
      if (c() != kEof) append_percent_encoded(*url_.fragment_, c(), EncodeSet::kFragment);
      return true;
  }
  return false;
}

bool UrlParser::scheme_start() {
  if (is_ascii_alpha(c())) {
    buffer_.push_back(ascii_lower(c()));
    state_ = State::kScheme;
  } else {
    reconsume_in(State::kNoScheme);
  }
  return true;
}

bool UrlParser::scheme() {
  const char32_t ch = c();
  if (is_ascii_alpha(ch) || is_ascii_digit(ch) || ch == '+' || ch == '-' || ch == '.') {
    buffer_.push_back(ascii_lower(ch));
    return true;
  }
  if (ch != ':') {
    // Without a colon the text was no scheme, as in "a/b". Parsing starts over: run() turns -1
    // into 0, the first code point.
    buffer_.clear();
    state_ = State::kNoScheme;
    pointer_ = -1;
    return true;
  }
  url_.scheme_ = to_utf8(buffer_);
  buffer_.clear();
  // "file" is tested first because it is special too and would otherwise take one of the next
  // branches.
  if (url_.scheme_ == "file") {
    state_ = State::kFile;
  } else if (special() && base_ != nullptr && base_->scheme_ == url_.scheme_) {
    state_ = State::kSpecialRelativeOrAuthority;
  } else if (special()) {
    state_ = State::kSpecialAuthoritySlashes;
  } else if (remaining_starts_with('/')) {
    state_ = State::kPathOrAuthority;
    ++pointer_;
  } else {
    // With no slash after a scheme that is not special, as in "mailto:x", the path is one opaque
    // string and is not split into segments.
    url_.opaque_path_ = "";
    state_ = State::kOpaquePath;
  }
  return true;
}

bool UrlParser::no_scheme() {
  // A base with an opaque path has no segments to resolve against, so it takes only a fragment:
  // "#top" on "mailto:x" gives "mailto:x#top".
  if (base_ == nullptr || (base_->has_opaque_path() && c() != '#')) return false;
  if (base_->has_opaque_path()) {
    url_.scheme_ = base_->scheme_;
    url_.opaque_path_ = base_->opaque_path_;
    url_.query_ = base_->query_;
    url_.fragment_ = "";
    state_ = State::kFragment;
  } else {
    state_ = base_->scheme_ == "file" ? State::kFile : State::kRelative;
    --pointer_;
  }
  return true;
}

// Scans the whole authority first, because only an "@" shows that the text before it was
// credentials. Each "@" moves the buffer into the user name and password; at the end the pointer
// goes back so that host() reads what followed the last one.
bool UrlParser::authority() {
  const char32_t ch = c();
  if (ch == '@') {
    // The earlier "@" turns out to belong to the credentials, so it is put back in encoded form:
    // "a@b@c" has the user name "a%40b" and the host "c".
    if (at_sign_seen_) buffer_.insert(0, U"%40");
    at_sign_seen_ = true;
    for (const char32_t code_point : buffer_) {
      if (code_point == ':' && !password_token_seen_) {
        password_token_seen_ = true;
        continue;
      }
      append_percent_encoded(password_token_seen_ ? url_.password_ : url_.username_, code_point,
                             EncodeSet::kUserinfo);
    }
    buffer_.clear();
  } else if (ends_host(ch)) {
    if (at_sign_seen_ && buffer_.empty()) return false;
    pointer_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
    buffer_.clear();
    state_ = State::kHost;
  } else {
    buffer_.push_back(ch);
  }
  return true;
}

bool UrlParser::host() {
  const char32_t ch = c();
  if (ch == ':' && !inside_brackets_) {
    // A port needs a host before it, whatever the scheme.
    if (buffer_.empty()) return false;
    auto parsed = url_internal::parse_host(to_utf8(buffer_), !special());
    if (!parsed) return false;
    url_.host_ = std::move(*parsed);
    buffer_.clear();
    state_ = State::kPort;
  } else if (ends_host(ch)) {
    // path_start() has to read the ending code point itself. At the end of the input this also
    // keeps run() from stopping too early.
    --pointer_;
    if (special() && buffer_.empty()) return false;
    auto parsed = url_internal::parse_host(to_utf8(buffer_), !special());
    if (!parsed) return false;
    url_.host_ = std::move(*parsed);
    buffer_.clear();
    state_ = State::kPathStart;
  } else {
    if (ch == '[') inside_brackets_ = true;
    if (ch == ']') inside_brackets_ = false;
    buffer_.push_back(ch);
  }
  return true;
}

bool UrlParser::port() {
  const char32_t ch = c();
  if (is_ascii_digit(ch)) {
    buffer_.push_back(ch);
    return true;
  }
  if (!ends_host(ch)) return false;
  if (!buffer_.empty()) {
    std::uint32_t value = 0;
    for (const char32_t digit : buffer_) {
      value = value * 10 + (digit - '0');
      // Tested after every digit, so value never exceeds 655359 before the test and a long run of
      // digits cannot overflow it.
      if (value > 65535) return false;
    }
    const auto port = static_cast<std::uint16_t>(value);
    if (default_port(url_.scheme_) == port) {
      url_.port_.reset();
    } else {
      url_.port_ = port;
    }
    buffer_.clear();
  }
  reconsume_in(State::kPathStart);
  return true;
}

bool UrlParser::file() {
  url_.scheme_ = "file";
  // The host is present but empty, so href() still writes "//". A file base may replace it below.
  url_.host_ = "";
  const char32_t ch = c();
  if (ch == '/' || ch == '\\') {
    state_ = State::kFileSlash;
  } else if (base_ != nullptr && base_->scheme_ == "file") {
    url_.host_ = base_->host_;
    url_.segments_ = base_->segments_;
    url_.query_ = base_->query_;
    if (ch == '?') {
      url_.query_ = "";
      state_ = State::kQuery;
    } else if (ch == '#') {
      url_.fragment_ = "";
      state_ = State::kFragment;
    } else if (ch != kEof) {
      url_.query_.reset();
      if (!starts_with_windows_drive_letter(remaining_from(pointer_))) {
        shorten_path();
      } else {
        url_.segments_.clear();
      }
      reconsume_in(State::kPath);
    }
  } else {
    reconsume_in(State::kPath);
  }
  return true;
}

bool UrlParser::file_slash() {
  const char32_t ch = c();
  if (ch == '/' || ch == '\\') {
    state_ = State::kFileHost;
    return true;
  }
  if (base_ != nullptr && base_->scheme_ == "file") {
    url_.host_ = base_->host_;
    if (!starts_with_windows_drive_letter(remaining_from(pointer_)) && !base_->segments_.empty() &&
        is_normalized_windows_drive_letter(base_->segments_[0])) {
      url_.segments_.push_back(base_->segments_[0]);
    }
  }
  reconsume_in(State::kPath);
  return true;
}

bool UrlParser::file_host() {
  const char32_t ch = c();
  if (!(ch == kEof || ch == '/' || ch == '\\' || ch == '?' || ch == '#')) {
    buffer_.push_back(ch);
    return true;
  }
  // The ending code point is left for the next state, which also applies at the end of the input.
  --pointer_;
  if (is_windows_drive_letter(buffer_)) {
    // The buffer is kept: the path state takes it as the first segment.
    state_ = State::kPath;
  } else if (buffer_.empty()) {
    url_.host_ = "";
    state_ = State::kPathStart;
  } else {
    auto parsed = url_internal::parse_host(to_utf8(buffer_), false);
    if (!parsed) return false;
    if (*parsed == "localhost") parsed->clear();
    url_.host_ = std::move(*parsed);
    buffer_.clear();
    state_ = State::kPathStart;
  }
  return true;
}

bool UrlParser::path_start() {
  const char32_t ch = c();
  // A special URL enters the path state even at the end of the input, so it gets at least one
  // segment. For other schemes an empty path stays empty.
  if (special()) {
    state_ = State::kPath;
    if (ch != '/' && ch != '\\') --pointer_;
  } else if (ch == '?') {
    url_.query_ = "";
    state_ = State::kQuery;
  } else if (ch == '#') {
    url_.fragment_ = "";
    state_ = State::kFragment;
  } else if (ch != kEof) {
    state_ = State::kPath;
    // A leading slash is consumed as the separator; any other code point is read again as the
    // start of the first segment.
    if (ch != '/') --pointer_;
  }
  return true;
}

// Gathers one segment, already encoded, and stores it at a slash, "?", "#" or the end. An empty
// segment is stored too, so "/a//b" keeps both slashes.
bool UrlParser::path() {
  const char32_t ch = c();
  const bool slash = is_slash_or_special_backslash(ch);
  if (!(ch == kEof || slash || ch == '?' || ch == '#')) {
    std::string encoded;
    append_percent_encoded(encoded, ch, EncodeSet::kPath);
    buffer_.append(encoded.begin(), encoded.end());
    return true;
  }
  auto& segments = url_.segments_;
  if (is_double_dot_segment(buffer_)) {
    shorten_path();
    // A dot segment that ends the path leaves an empty segment for the trailing slash: "/a/b/.."
    // gives "/a/". If a slash follows, the next segment supplies it.
    if (!slash) segments.emplace_back();
  } else if (is_single_dot_segment(buffer_)) {
    if (!slash) segments.emplace_back();
  } else {
    // Only the first segment of a file URL can be a drive letter. Storing it with ":" is what lets
    // shorten_path() recognise it later.
    if (url_.scheme_ == "file" && segments.empty() && is_windows_drive_letter(buffer_)) {
      buffer_[1] = ':';
    }
    segments.push_back(to_utf8(buffer_));
  }
  buffer_.clear();
  if (ch == '?') {
    url_.query_ = "";
    state_ = State::kQuery;
  } else if (ch == '#') {
    url_.fragment_ = "";
    state_ = State::kFragment;
  }
  return true;
}

bool UrlParser::opaque_path() {
  const char32_t ch = c();
  if (ch == '?' || ch == '#') {
    // Spaces before a query or fragment would otherwise end the serialised path invisibly.
    auto& path = *url_.opaque_path_;
    while (!path.empty() && path.back() == ' ') path.pop_back();
    if (ch == '?') {
      url_.query_ = "";
      state_ = State::kQuery;
    } else {
      url_.fragment_ = "";
      state_ = State::kFragment;
    }
  } else if (ch != kEof) {
    append_percent_encoded(*url_.opaque_path_, ch, EncodeSet::kC0Control);
  }
  return true;
}

bool UrlParser::query() {
  const char32_t ch = c();
  if (ch != '#' && ch != kEof) {
    buffer_.push_back(ch);
    return true;
  }
  const EncodeSet set = special() ? EncodeSet::kSpecialQuery : EncodeSet::kQuery;
  // Each state that moves here has set query_ to an empty string, so a bare "?" still leaves a
  // query that is present.
  for (const char32_t code_point : buffer_) append_percent_encoded(*url_.query_, code_point, set);
  buffer_.clear();
  if (ch == '#') {
    url_.fragment_ = "";
    state_ = State::kFragment;
  }
  return true;
}

// base is used only during the call; the result holds copies of its parts.
Result<Url> Url::parse(std::string_view input, const Url* base) {
  UrlParser parser(prepare_input(input), base);
  if (!parser.run()) return Error{"Invalid URL"};
  return parser.take();
}

bool Url::is_special() const { return is_special_scheme(scheme_); }

const std::string& Url::host() const {
  // Static, so that the returned reference stays valid. An absent host and an empty one look the
  // same to the caller.
  static const std::string kNone;
  return host_ ? *host_ : kNone;
}

std::string Url::path() const {
  // Every segment below brings its own leading slash: no segments give "", one empty segment gives
  // "/".
  if (opaque_path_) return *opaque_path_;
  std::string out;
  for (const auto& segment : segments_) {
    out.push_back('/');
    out += segment;
  }
  return out;
}

std::string Url::href() const {
  std::string out = scheme_ + ":";
  if (host_) {
    out += "//";
    // A password without a user name is written as ":password@".
    if (!username_.empty() || !password_.empty()) {
      out += username_;
      if (!password_.empty()) out += ":" + password_;
      out.push_back('@');
    }
    out += *host_;
    if (port_) out += ":" + std::to_string(*port_);
  } else if (!opaque_path_ && segments_.size() > 1 && segments_[0].empty()) {
    // Keeps "//" at the start of the path from reading as an authority.
    out += "/.";
  }
  out += path();
  if (query_) out += "?" + *query_;
  if (fragment_) out += "#" + *fragment_;
  return out;
}

std::string Url::origin() const {
  if (scheme_ == "blob") {
    auto inner = Url::parse(path());
    if (inner && (inner->scheme_ == "http" || inner->scheme_ == "https")) return inner->origin();
    return "null";
  }
  if (scheme_ == "http" || scheme_ == "https" || scheme_ == "ws" || scheme_ == "wss" ||
      scheme_ == "ftp") {
    std::string out = scheme_ + "://" + host();
    if (port_) out += ":" + std::to_string(*port_);
    return out;
  }
  return "null";
}

// Every byte up to U+0020 is one character of its own in UTF-8, so trimming bytes is trimming text.
std::string_view trim_c0_control_or_space(std::string_view input) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
  // trimmed as well.
  const auto is_trimmed = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!input.empty() && is_trimmed(input.front())) input.remove_prefix(1);
  while (!input.empty() && is_trimmed(input.back())) input.remove_suffix(1);
  return input;
}

}  // namespace quillmar
