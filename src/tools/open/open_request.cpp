#include "tools/open/open_request.h"

namespace quillmar::tools {
namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool is_url(std::string_view target) {
  // RFC 3986: scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  const auto colon = target.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_ascii_letter(target[0])) return false;
  for (const char c : target.substr(1, colon - 1)) {
    if (!is_ascii_letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

Result<OpenRequest> parse_open_arguments(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty()) return Error{kOpenUsage};
  const std::string& first = arguments[0];
  OpenRequest request;
  std::size_t rest = 1;  // where the targets or "--args" start
  if (first == "-a" || first == "-b") {
    if (arguments.size() < 2 || arguments[1].empty()) return Error{kOpenUsage};
    request.application = arguments[1];
    request.kind = first == "-b"                          ? OpenRequest::Kind::kBundleId
                   : request.application.starts_with('/') ? OpenRequest::Kind::kApplicationPath
                                                          : OpenRequest::Kind::kApplicationName;
    rest = 2;
  } else if (first.starts_with('-')) {
    return Error{kOpenUsage};
  } else if (arguments.size() == 1) {
    request.targets = {first};
    return request;
  } else {
    // Only an application path may be followed by anything, and only by --args.
    if (arguments[1] != "--args") return Error{kOpenUsage};
    request.kind = OpenRequest::Kind::kApplicationPath;
    request.application = first;
  }
  // Positions decide, never the text: after the application every argument is a target, unless
  // the first of them is exactly "--args", after which every argument is the program's.
  if (rest < arguments.size() && arguments[rest] == "--args") {
    if (rest + 1 == arguments.size()) return Error{kOpenUsage};
    request.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(rest) + 1,
                             arguments.end());
    return request;
  }
  for (std::size_t i = rest; i < arguments.size(); ++i) {
    if (arguments[i].empty()) return Error{kOpenUsage};
    request.targets.push_back(arguments[i]);
  }
  return request;
}

}  // namespace quillmar::tools
