// A link of the program's own scheme as it was opened. GApplication hands links over as files, and
// with GVfs loaded (as on a GNOME desktop) GIO rewrites an address of a scheme it has no backend
// for into its generic form, with an empty path: "quillmar://launch-workspace?v=1" comes back as
// "quillmar://launch-workspace/?v=1". Our links never carry a path, so that slash is taken out
// again; anything else is returned unchanged. Header only and plain C++: the small start-up program
// that hands links to a running instance uses it without the shell library.
#pragma once

#include <string>
#include <string_view>

namespace quillmar::shell {

inline std::string link_as_opened(std::string uri, std::string_view scheme) {
  const std::string prefix = std::string(scheme) + "://";
  if (!uri.starts_with(prefix)) return uri;
  const auto end_of_host = uri.find_first_of("/?#", prefix.size());
  if (end_of_host == std::string::npos || uri[end_of_host] != '/') return uri;
  const auto after = end_of_host + 1;
  if (after == uri.size() || uri[after] == '?' || uri[after] == '#') uri.erase(end_of_host, 1);
  return uri;
}

}  // namespace quillmar::shell
