/*
 * Joins, inspects and expands paths purely as strings.
 */
#include "support/path_text.h"

namespace quillmar::path_text {

std::string join(std::string_view base, std::string_view rest) {
  if (rest.starts_with('/')) return std::string(rest);
  std::string joined(base);
  // An empty base gets no separator, which would turn a relative rest into an absolute path.
  if (!joined.empty() && !joined.ends_with('/')) joined.push_back('/');
  joined.append(rest);
  return joined;
}

bool has_parent_component(std::string_view path) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    // Whole components are compared, so "..b" does not match. After a trailing "/" the last
    // component is empty.
    if (path.substr(start, end == std::string_view::npos ? end : end - start) == "..") return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

std::optional<std::string> expand_home(std::string_view path, const char* home) {
  // Tested before `home`, so other paths work without one.
  if (!path.starts_with("~/")) return std::string(path);
  if (home == nullptr) return std::nullopt;
  return join(home, path.substr(2));
}

}  // namespace quillmar::path_text
