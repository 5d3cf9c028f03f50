/*
 * Answers the web view's requests for the page's own scheme from files embedded in the program.
 * register_asset_scheme() gives WebKit a Serving object, which serve() gets back with each
 * request. A request ends either in fail() or in a 200 response that carries the content security
 * policy.
 */
#include "platform/shell/asset_scheme.h"

#include <libsoup/soup.h>

#include "platform/linux/glib_handles.h"
#include "platform/shell/embedded_assets.h"
#include "platform/shell/first_screen_page.h"
#include "platform/shell/shell_configuration.h"
#include "support/startup_marks.h"

namespace quillmar::shell {
namespace {

struct Serving {
  std::string policy;
  std::optional<std::string> first_screen;
};

// `code` must be a G_IO_ERROR value, as the error is created in that domain.
void fail(WebKitURISchemeRequest* request, int code, const char* text) {
  const platform::GErrorHandle error(g_error_new_literal(G_IO_ERROR, code, text));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  auto* serving = static_cast<Serving*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const auto file = find_embedded_file(path != nullptr ? path : "/");
  if (!file) {
    fail(request, G_IO_ERROR_NOT_FOUND, "Not found");
    return;
  }
  auto asset = load_asset(*file);
  if (!asset.ok()) {
    fail(request, G_IO_ERROR_INVALID_DATA, asset.error().c_str());
    return;
  }
  // The first screen is used up by the first request for the index page, even if it could not be
  // inserted; a reload gets the plain file.
  if (serving->first_screen && file->path == "/index.html") {
    if (auto page = page_with_first_screen(asset->bytes, *serving->first_screen)) {
      asset->bytes = std::move(*page);
      if (startup_marks::enabled()) startup_marks::mark("first screen served");
    }
    serving->first_screen.reset();
  }
  // WebKit may read the stream after serve() has returned, so the content moves to the heap. The
  // GBytes points into that string without copying and deletes it with its last reference.
  auto* bytes = new std::string(std::move(asset->bytes));
  const platform::GBytesHandle body(g_bytes_new_with_free_func(
      bytes->data(), bytes->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
      bytes));
  platform::GObjectHandle<GInputStream> stream(g_memory_input_stream_new_from_bytes(body.get()));
  platform::GObjectHandle<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(
      stream.get(), static_cast<gint64>(g_bytes_get_size(body.get()))));
  webkit_uri_scheme_response_set_content_type(response.get(), asset->media_type.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", serving->policy.c_str());
  soup_message_headers_append(headers, "Content-Type", asset->media_type.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
  if (startup_marks::enabled()) startup_marks::mark("served " + std::string(file->path));
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const std::string& content_security_policy,
                           std::optional<std::string> first_screen) {
  // Owned by the context from here on, which deletes it through the destroy callback below.
  auto* serving = new Serving{content_security_policy, std::move(first_screen)};
  webkit_web_context_register_uri_scheme(context, kPageScheme, serve, serving,
                                         [](gpointer p) { delete static_cast<Serving*>(p); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Has WebKit treat the page's origin as secure, as it does https, and accept CORS requests to
  // the scheme.
  webkit_security_manager_register_uri_scheme_as_secure(security, kPageScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPageScheme);
}

}  // namespace quillmar::shell
