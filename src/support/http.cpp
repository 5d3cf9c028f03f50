/*
 * Performs one GET with libcurl and turns its outcome into either the body or one of the caller's
 * messages. A single Transfer on the stack links the call to its two callbacks: on_header judges
 * status and declared length, on_body counts what arrives, and each records its reason before
 * aborting. Once libcurl returns, that reason, or else whether the headers were completed, selects
 * the message.
 */
#include "support/http.h"

#include <curl/curl.h>

#include <optional>

#include "support/unique_handle.h"

namespace quillmar::http {
namespace {

using CurlHandle = UniqueHandle<CURL, curl_easy_cleanup>;
using CurlList = UniqueHandle<curl_slist, curl_slist_free_all>;
using Clock = std::chrono::steady_clock;

// Why a transfer was stopped from one of our callbacks.
enum class Stop { none, bad_status, declared_too_large, body_too_large };

// Both callbacks receive this object as a raw pointer, so it must stay in place until
// curl_easy_perform returns.
struct Transfer {
  CURL* curl;
  const Request* request;
  // Set only after acceptable final headers; a later failure is then a broken body rather than a
  // missing response.
  std::optional<Clock::time_point> headers_done;
  std::string body;
  Stop stop = Stop::none;
};

bool global_init_succeeded() {
  // Thread-safe once: curl_global_init itself must not race with other libcurl calls.
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

// Called for every header line; the empty line ends one response's headers, where the status and
// the declared length are judged before any of the body is read.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  const bool end_of_headers =
      (length == 2 && data[0] == '\r' && data[1] == '\n') || (length == 1 && data[0] == '\n');
  // Returning the full length lets libcurl go on; the 0 returned below makes it abort the
  // transfer.
  if (!end_of_headers) return length;

  long status = 0;
  curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 100 && status < 200) return length;  // an interim response; the real one follows
  if (status < 200 || status > 299) {
    transfer.stop = Stop::bad_status;
    return 0;
  }
  // Stays negative when no length is declared, as with a chunked body; the check then passes and
  // on_body enforces the cap.
  curl_off_t declared = -1;
  curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
  if (declared > static_cast<curl_off_t>(transfer.request->max_body_bytes)) {
    transfer.stop = Stop::declared_too_large;
    return 0;
  }
  transfer.headers_done = Clock::now();
  return length;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  // The stored body never exceeds the cap, so the subtraction cannot wrap, whereas adding the
  // lengths could. With a cap of 1000 and 900 bytes held, a piece of 100 is accepted and one of
  // 101 is refused.
  if (length > transfer.request->max_body_bytes - transfer.body.size()) {
    transfer.stop = Stop::body_too_large;
    return CURL_WRITEFUNC_ERROR;
  }
  transfer.body.append(data, length);
  return length;
}

// Our own stop reason comes first, since libcurl reports such an abort merely as a callback error.
const std::string& message_for(const Transfer& transfer, const Messages& messages) {
  switch (transfer.stop) {
    case Stop::bad_status:
      return messages.bad_status;
    case Stop::declared_too_large:
      return messages.declared_too_large;
    case Stop::body_too_large:
      return messages.body_too_large;
    case Stop::none:
      break;
  }
  return transfer.headers_done ? messages.read_failed : messages.no_response;
}

}  // namespace

Result<std::string> get(const Request& request, const Messages& messages) {
  if (!global_init_succeeded()) return Error{messages.client_unavailable};
  CurlHandle curl(curl_easy_init());
  if (!curl) return Error{messages.client_unavailable};

  CurlList headers;
  for (const auto& line : request.headers) {
    // On failure the old list is untouched and still owned by headers, so the early return frees
    // it.
    curl_slist* extended = curl_slist_append(headers.get(), line.c_str());
    if (extended == nullptr) return Error{messages.client_unavailable};
    // The extended list contains the old nodes, so ownership is given up before reset; freeing
    // them here would leave the new list dangling.
    headers.release();
    headers.reset(extended);
  }

  Transfer transfer{curl.get(), &request, std::nullopt, {}, Stop::none};
  CURL* c = curl.get();
  // The chain stops at the first option that fails, and no request is then sent. libcurl keeps the
  // header list by pointer, so headers must outlive the transfer.
  bool configured =
      curl_easy_setopt(c, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      // A proxy's CONNECT answer must not be judged as the response itself.
      curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                       static_cast<long>(request.connect_timeout.count())) == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count())) ==
          CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header) == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer) == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body) == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
      curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK;
  // With no file given, libcurl's default authorities stay in force.
  if (configured && !request.ca_file.empty()) {
    configured = curl_easy_setopt(c, CURLOPT_CAINFO, request.ca_file.c_str()) == CURLE_OK;
  }
  if (!configured) return Error{messages.client_unavailable};

  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK || transfer.stop != Stop::none) {
    return Error{message_for(transfer, messages)};
  }
  // A response whose headers never ended (an HTTP/0.9 answer is refused by libcurl anyway).
  if (!transfer.headers_done) return Error{messages.no_response};
  // The body is a member, not a local variable, so it would be copied without the explicit move.
  return std::move(transfer.body);
}

}  // namespace quillmar::http
