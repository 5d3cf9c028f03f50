#include "session/first_screen_markup.h"

#include <algorithm>
#include <array>
#include <string>

#include "support/utf8.h"

namespace quillmar::session {
namespace {

// Elements that load or run something, change how the page's addresses resolve, or hold raw text
// up to their end tag (which would take in the rest of the page).
constexpr std::array<std::string_view, 20> kRefusedElements = {
    "applet", "base",  "embed",    "form",     "frame",    "frameset", "iframe",
    "link",   "meta",  "noembed",  "noframes", "noscript", "object",   "plaintext",
    "script", "style", "template", "textarea", "title",    "xmp"};

// Attributes whose value is an address.
constexpr std::array<std::string_view, 7> kAddressAttributes = {
    "action", "data", "formaction", "href", "poster", "src", "xlink:href"};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The address as a browser reads its scheme: without white space and control characters.
bool is_javascript_address(std::string_view value) {
  std::string squeezed;
  for (const char c : value) {
    if (static_cast<unsigned char>(c) > ' ') squeezed += lower(c);
  }
  return squeezed.starts_with("javascript:");
}

// Walks the markup as an HTML tokenizer does in the data state: text up to a '<', then a tag with
// its attributes (quoted values may hold '<' and '>').
class Scanner {
 public:
  explicit Scanner(std::string_view markup) : text_(markup) {}

  Status check() {
    while ((at_ = text_.find('<', at_)) != std::string_view::npos) {
      if (text_.substr(at_).starts_with("<!--")) {
        const auto end = text_.find("-->", at_ + 4);
        if (end == std::string_view::npos) return Error{"The first screen has an unended comment."};
        at_ = end + 3;
        continue;
      }
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '!' || text_[at_] == '?')) {
        return Error{"The first screen holds a declaration."};
      }
      const bool end_tag = at_ < text_.size() && text_[at_] == '/';
      if (end_tag) ++at_;
      if (at_ >= text_.size() || !is_letter(text_[at_])) continue;  // a '<' of the text
      if (auto tag = check_tag(end_tag); !tag.ok()) return tag;
    }
    return {};
  }

 private:
  std::string read_name(auto stops) {
    std::string name;
    while (at_ < text_.size() && !stops(text_[at_])) name += lower(text_[at_++]);
    return name;
  }

  Status check_tag(bool end_tag) {
    const std::string name = read_name([](char c) { return is_space(c) || c == '/' || c == '>'; });
    if (!end_tag && listed(kRefusedElements, name)) {
      return Error{"The first screen holds a <" + name + "> element, which is not allowed."};
    }
    while (true) {
      while (at_ < text_.size() && (is_space(text_[at_]) || text_[at_] == '/')) ++at_;
      if (at_ >= text_.size()) return Error{"The first screen has an unended tag."};
      if (text_[at_] == '>') {
        ++at_;
        return {};
      }
      // An attribute's name may begin with '=' (HTML reads it as part of the name).
      std::string attribute;
      attribute += lower(text_[at_++]);
      attribute +=
          read_name([](char c) { return is_space(c) || c == '/' || c == '>' || c == '='; });
      if (attribute.starts_with("on")) {
        return Error{"The first screen holds an event handler attribute (" + attribute + ")."};
      }
      while (at_ < text_.size() && is_space(text_[at_])) ++at_;
      if (at_ >= text_.size() || text_[at_] != '=') continue;
      ++at_;
      while (at_ < text_.size() && is_space(text_[at_])) ++at_;
      std::string_view value;
      if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\'')) {
        const auto end = text_.find(text_[at_], at_ + 1);
        if (end == std::string_view::npos) return Error{"The first screen has an unended tag."};
        value = text_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
      } else {
        const auto start = at_;
        while (at_ < text_.size() && !is_space(text_[at_]) && text_[at_] != '>') ++at_;
        value = text_.substr(start, at_ - start);
      }
      if (listed(kAddressAttributes, attribute) && is_javascript_address(value)) {
        return Error{"The first screen holds a javascript: address."};
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

Status check_first_screen_markup(std::string_view markup) {
  if (markup.size() > kMaxFirstScreenBytes) {
    return Error{"The first screen is larger than 512 KiB and is not remembered."};
  }
  if (!utf8::is_valid(markup)) return Error{"The first screen is not UTF-8 text."};
  return Scanner(markup).check();
}

}  // namespace quillmar::session
