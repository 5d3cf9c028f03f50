// The URL parser. Input: the address, optionally followed by 0xFF (never part of UTF-8) and a base
// address to parse it against. A parsed address must serialise to one that parses back to itself.
#include <cstdlib>
#include <string_view>

#include "support/url.h"

using quillmar::Url;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\xFF');
  const std::string_view input = bytes.substr(0, split);

  std::optional<Url> base;
  if (split != std::string_view::npos) {
    auto parsed_base = Url::parse(bytes.substr(split + 1));
    if (!parsed_base.ok()) return 0;
    base = std::move(parsed_base).value();
  }
  const auto url = Url::parse(input, base ? &*base : nullptr);
  if (!url.ok()) return 0;

  const std::string href = url->href();
  (void)url->origin();
  (void)url->path();
  (void)url->host();
  const auto again = Url::parse(href);
  if (!again.ok() || again->href() != href) std::abort();
  return 0;
}
