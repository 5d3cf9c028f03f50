#include "cli/workspace_lookup.h"

#include <locale.h>
#include <wctype.h>

#include <functional>
#include <string>

#include "support/utf8.h"

namespace quillmar::cli {
namespace {

std::string member(const Json& workspace, const char* key) {
  const auto found = workspace.find(key);
  return found != workspace.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The C.UTF-8 locale maps case for all of Unicode, whatever the process's own locale is.
locale_t utf8_locale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

std::string lower_case(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const locale_t locale = utf8_locale();
  for (utf8::Decoder decoder(text); !decoder.done(); decoder.next()) {
    if (!decoder.valid()) {
      out.append(text.substr(decoder.offset(), decoder.length()));
      continue;
    }
    const auto lowered = locale != static_cast<locale_t>(0)
                             ? towlower_l(static_cast<wint_t>(decoder.scalar()), locale)
                             : static_cast<wint_t>(decoder.scalar());
    utf8::append(out, static_cast<char32_t>(lowered));
  }
  return out;
}

std::vector<Json> matching(const Json& workspaces, const std::function<bool(const Json&)>& rule) {
  std::vector<Json> found;
  for (const auto& workspace : workspaces) {
    if (rule(workspace)) found.push_back(workspace);
  }
  return found;
}

}  // namespace

Lookup find_workspace(const Json& workspaces, std::string_view query) {
  if (!workspaces.is_array()) return {};
  auto by_id = matching(workspaces, [&](const Json& w) { return member(w, "id") == query; });
  if (!by_id.empty()) return {std::move(by_id)};
  auto by_name = matching(workspaces, [&](const Json& w) { return member(w, "name") == query; });
  if (!by_name.empty()) return {std::move(by_name)};
  const auto folded = lower_case(query);
  return {
      matching(workspaces, [&](const Json& w) { return lower_case(member(w, "name")) == folded; })};
}

}  // namespace quillmar::cli
