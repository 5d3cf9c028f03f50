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
  if (arguments.empty()) return Error{kOpenUsage};
  const std::string& first = arguments[0];
  if (first == "-a" || first == "-b") {
    if (arguments.size() < 2 || arguments.size() > 3 || arguments[1].empty())
      return Error{kOpenUsage};
    OpenRequest request{
        first == "-a" ? OpenRequest::Kind::kApplicationName : OpenRequest::Kind::kBundleId,
        arguments[1], std::nullopt};
    if (arguments.size() == 3) request.target = arguments[2];
    return request;
  }
  if (first.starts_with('-') || first.empty() || arguments.size() != 1) return Error{kOpenUsage};
  return OpenRequest{OpenRequest::Kind::kTarget, {}, first};
}

}  // namespace quillmar::tools
