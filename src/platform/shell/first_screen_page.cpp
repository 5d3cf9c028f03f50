/*
 * Rebuilds the start page by cutting it at two known texts, the module script tag and the empty
 * root, and copying the rest unchanged. Each check that fails gives nullopt, so the caller gets
 * either a complete page or none.
 */
#include "platform/shell/first_screen_page.h"

namespace quillmar::shell {
namespace {

constexpr std::string_view kRoot = R"(<div id="root"></div>)";
constexpr std::string_view kModuleStart = R"(<script type="module" crossorigin src=")";
constexpr std::string_view kScriptEnd = "\"></script>";

bool found_once(std::string_view text, std::string_view part) {
  const auto at = text.find(part);
  return at != std::string_view::npos && text.find(part, at + 1) == std::string_view::npos;
}

}  // namespace

std::optional<std::string> page_with_first_screen(std::string_view index_html,
                                                  std::string_view markup) {
  if (!found_once(index_html, kRoot) || !found_once(index_html, kModuleStart)) return std::nullopt;
  const auto module_at = index_html.find(kModuleStart);
  const auto source_at = module_at + kModuleStart.size();
  // kScriptEnd begins with the quote that closes src. If another attribute follows src, the search
  // runs on to a later script end or to none, and the page is refused.
  const auto source_end = index_html.find(kScriptEnd, source_at);
  if (source_end == std::string_view::npos) return std::nullopt;
  const std::string_view source = index_html.substr(source_at, source_end - source_at);
  // The source goes unescaped into two attributes, so one like /a&b.js is refused.
  if (source.find_first_of("\"<>& ") != std::string_view::npos) return std::nullopt;

  std::string page(index_html.substr(0, module_at));
  page.append(R"(<link rel="modulepreload" crossorigin href=")").append(source).append("\">");
  page.append(R"(<script src=")").append(kFirstScreenScript);
  page.append(R"(" data-main=")").append(source).append(kScriptEnd);
  std::string_view rest = index_html.substr(source_end + kScriptEnd.size());
  // found_once looked at the whole page, this search only at what follows the script.
  const auto root_at = rest.find(kRoot);
  if (root_at == std::string_view::npos) return std::nullopt;  // a root before the script
  page.append(rest.substr(0, root_at));
  page.append(R"(<div id="root" data-first-screen>)").append(markup).append("</div>");
  page.append(rest.substr(root_at + kRoot.size()));
  return page;
}

}  // namespace quillmar::shell
