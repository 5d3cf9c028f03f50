// quillmar-open's argument reading. Input: the arguments, separated by NUL bytes as in argv.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/open/open_request.h"

namespace tools = quillmar::tools;

// Splits the input at each NUL, keeping empty arguments: "a\0\0b" gives "a", "" and "b". A NUL at
// the very end adds no further argument, because the loop stops once nothing is left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\0');
    arguments.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const auto request = tools::parse_open_arguments(arguments);
  if (request.ok()) {
    for (const auto& target : request->targets) (void)tools::is_url(target);
  }
  return 0;
}
