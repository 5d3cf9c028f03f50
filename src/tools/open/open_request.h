// OpenRequest: what one run of quillmar-open is asked to do, read from its arguments. They are the
// arguments of macOS's /usr/bin/open that a workspace launch uses: a URL or a path, "-a NAME
// [PATH]" (an application by name; "Finder" is the file manager) and "-b BUNDLE_ID [PATH]".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.h"

namespace quillmar::tools {

struct OpenRequest {
  enum class Kind {
    kTarget,           // open `target` with its default handler
    kApplicationName,  // start the application named `application`, with `target` if given
    kBundleId,         // start the application whose bundle ID is `application`, likewise
  };
  Kind kind = Kind::kTarget;
  std::string application;
  std::optional<std::string> target;
};

inline constexpr const char* kOpenUsage =
    "Usage: quillmar-open URL | PATH | -a APPLICATION [PATH] | -b BUNDLE_ID [PATH]";

[[nodiscard]] Result<OpenRequest> parse_open_arguments(const std::vector<std::string>& arguments);

// Whether `target` starts with a URL scheme ("https:", "x-scheme:"); anything else is a path.
bool is_url(std::string_view target);

}  // namespace quillmar::tools
