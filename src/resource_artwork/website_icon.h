// The command `website_icon`, website artwork: a site's icon fetched over HTTP or HTTPS and
// returned as a data URL of the type its first bytes show (PNG, ICO, GIF, JPEG or WebP; never SVG
// or anything else). No redirect is followed, nothing is cached and no header is added. The
// fetches run on blocking workers only; the command runs them there from its task.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "runtime/runtime.h"
#include "support/json.h"
#include "support/result.h"
#include "support/url.h"

namespace quillmar::resource_artwork {

inline constexpr std::size_t kMaxAddressBytes = 4096;
inline constexpr std::size_t kMaxIconBytes = 524288;

// How long one fetch may take: to connect, and in all (the request and reading its body
// together). Tests shorten them.
struct FetchTimeouts {
  std::chrono::milliseconds connect{2000};
  std::chrono::milliseconds total{5000};
};

// The media type shown by the first bytes of an icon, if it is one of the five.
std::optional<std::string> icon_media_type(std::string_view bytes);

// One GET of `address`; the data URL or why there is none.
[[nodiscard]] Result<std::string> fetch_icon(const Url& address,
                                             const FetchTimeouts& timeouts = {});

// The icon of the page at `page`: the hinted `favicon` address first, when it is usable and not
// the default, then the page's /favicon.ico, whose outcome is the answer.
[[nodiscard]] Result<std::string> website_with_favicon(const std::string& page,
                                                       const std::optional<std::string>& favicon,
                                                       const FetchTimeouts& timeouts = {});

struct WebsiteIconParams {
  std::string url;                     // the website's address
  std::optional<std::string> favicon;  // the icon address the page named, if any
};

[[nodiscard]] Result<OrderedJson> website_icon(const WebsiteIconParams& params,
                                               runtime::Runtime& runtime);

}  // namespace quillmar::resource_artwork
