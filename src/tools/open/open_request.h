// OpenRequest: what one run of quillmar-open is asked to do, read from its arguments. They are the
// arguments of macOS's /usr/bin/open that a workspace launch uses, in fixed positions: a URL or a
// path; "-a APPLICATION" (a name, "Finder" being the file manager, or an application path) or
// "-b BUNDLE_ID", followed by the targets to open with it; and an application path, "-a" or "-b"
// form followed by "--args", after which every argument goes to the program as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.h"

namespace quillmar::tools {

struct OpenRequest {
  enum class Kind {
    kTarget,           // open `targets[0]` with its default handler
    kApplicationName,  // start the application named `application`
    kApplicationPath,  // start the application (bundle or desktop entry) at `application`
    kBundleId,         // start the application whose bundle ID is `application`
  };
  Kind kind = Kind::kTarget;
  std::string application;
  std::vector<std::string> targets;    // paths and URLs for the application to open
  std::vector<std::string> arguments;  // the program's own, after --args
};

inline constexpr const char* kOpenUsage =
    "Usage: quillmar-open URL | PATH | -a APPLICATION [PATH_OR_URL...] | -b BUNDLE_ID "
    "[PATH_OR_URL...] | APPLICATION_PATH --args ARG... | -a APPLICATION --args ARG... | "
    "-b BUNDLE_ID --args ARG...";

[[nodiscard]] Result<OpenRequest> parse_open_arguments(const std::vector<std::string>& arguments);

// Whether `target` starts with a URL scheme ("https:", "x-scheme:"); anything else is a path.
bool is_url(std::string_view target);

}  // namespace quillmar::tools
