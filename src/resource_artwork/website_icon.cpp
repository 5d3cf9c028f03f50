/*
 * Turns a website address into a data URL holding the site's icon. `website_icon` runs
 * `website_with_favicon` on a blocking worker, where the page address is checked, the site's
 * default icon address is derived from it, and a usable hint is tried before that default. Both
 * tries go through `fetch_icon`, which bounds time and size and labels the body by its bytes.
 */
#include "resource_artwork/website_icon.h"

#include "resource_artwork/internal/artwork_reply.h"
#include "support/base64.h"
#include "support/http.h"

namespace quillmar::resource_artwork {
namespace {

const http::Messages kFetchMessages{
    .client_unavailable = "Cannot load website artwork",
    .no_response = "Website icon unavailable",
    .bad_status = "Website icon unavailable",
    .declared_too_large = "Website icon unavailable",
    .body_too_large = "Website icon is too large",
    .read_failed = "Cannot read website icon",
};

bool is_web_scheme(const Url& url) { return url.scheme() == "http" || url.scheme() == "https"; }

bool has_credentials(const Url& url) { return !url.username().empty() || !url.password().empty(); }

std::string without_fragment(const Url& url) {
  std::string text = url.href();
  // The extra 1 is the `#`: for a fragment `top`, four characters go. An empty fragment still
  // loses its `#`.
  if (url.fragment()) text.resize(text.size() - url.fragment()->size() - 1);
  return text;
}

}  // namespace

std::optional<std::string> icon_media_type(std::string_view bytes) {
  if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) return "image/png";
  // The explicit length is needed because the signature starts with a NUL: read as a C string it
  // would be empty and match every input.
  if (bytes.starts_with(std::string_view("\0\0\1\0", 4))) return "image/x-icon";
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return "image/gif";
  if (bytes.starts_with("\xff\xd8\xff")) return "image/jpeg";
  // Bytes 4 to 7 are skipped, as they hold the RIFF chunk's size, which varies. The length check
  // comes first because `substr(8, 4)` throws on fewer than 8 bytes.
  if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") {
    return "image/webp";
  }
  return std::nullopt;
}

Result<std::string> fetch_icon(const Url& address, const FetchTimeouts& timeouts) {
  http::Request request;
  request.url = address.href();
  request.connect_timeout = timeouts.connect;
  request.timeout = timeouts.total;
  request.max_body_bytes = kMaxIconBytes;
  auto body = http::get(request, kFetchMessages);
  if (!body.ok()) return body.take_error();
  const auto type = icon_media_type(*body);
  if (!type) return Error{"Website did not return a supported icon"};
  return "data:" + *type + ";base64," + base64::encode(*body);
}

Result<std::string> website_with_favicon(const std::string& page,
                                         const std::optional<std::string>& favicon,
                                         const FetchTimeouts& timeouts) {
  if (page.size() > kMaxAddressBytes) return Error{"Website URL is too long"};
  const auto parsed = Url::parse(page);
  if (!parsed.ok()) return Error{"Invalid website URL"};
  if (!is_web_scheme(*parsed) || !parsed->has_host() || parsed->host().empty() ||
      has_credentials(*parsed)) {
    return Error{"Choose an HTTP or HTTPS website without credentials"};
  }
  // Scheme, host and port of the page; path /favicon.ico; no query, no fragment.
  const auto default_icon = Url::parse("/favicon.ico", &*parsed);
  if (!default_icon.ok()) return Error{"Invalid website URL"};

  if (favicon && favicon->size() <= kMaxAddressBytes) {
    // Relative hints resolve against the default icon, not the page: for a page at /docs/page,
    // `hint.gif` becomes /hint.gif.
    const auto hinted = Url::parse(*favicon, &*default_icon);
    if (hinted.ok() && is_web_scheme(*hinted) && !has_credentials(*hinted)) {
      const std::string address = without_fragment(*hinted);
      // Compared without its fragment, so a hint of /favicon.ico#x is not fetched here and then
      // again below.
      if (address != default_icon->href()) {
        if (const auto refetched = Url::parse(address); refetched.ok()) {
          auto icon = fetch_icon(*refetched, timeouts);
          // A failed hint is dropped silently and the default gets its own full time limit, so
          // with the default timeouts a call may take about ten seconds.
          if (icon.ok()) return icon;
        }
      }
    }
  }
  return fetch_icon(*default_icon, timeouts);
}

Result<OrderedJson> website_icon(const WebsiteIconParams& params, runtime::Runtime& runtime) {
  return internal::artwork_reply(
      runtime.blocking([&] { return website_with_favicon(params.url, params.favicon); }),
      "Website icon lookup interrupted");
}

}  // namespace quillmar::resource_artwork
