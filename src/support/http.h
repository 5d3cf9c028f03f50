// One HTTP or HTTPS GET with hard bounds, over libcurl: no redirect is followed, only http and
// https are spoken, no cookie is kept, nothing is sent beyond what libcurl always sends (Host,
// Accept: */*) and the caller's own headers, and the body is capped while it arrives (chunked
// bodies included). Any thread; the call blocks until the response is complete or refused.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "support/result.h"

namespace quillmar::http {

struct Request {
  std::string url;
  // Whole header lines such as "Accept: application/json"; none by default.
  std::vector<std::string> headers;
  std::chrono::milliseconds connect_timeout{2000};
  // The whole transfer: connecting, sending, the response's headers and its body together, so a
  // server that answers late and then trickles its body cannot add one phase's time to another's.
  std::chrono::milliseconds timeout{5000};
  // The longest body accepted; a longer one, declared or delivered, is refused.
  std::size_t max_body_bytes = 0;
  // A PEM file of certificate authorities to trust instead of the system's (tests use it).
  std::string ca_file;
};

// The caller's own text for each way a GET can fail; the wrapper has no texts of its own.
struct Messages {
  std::string client_unavailable;  // libcurl could not be started for this request
  std::string no_response;         // connection, name lookup, TLS or response time-out
  std::string bad_status;          // a final status outside 200-299 (redirects included)
  std::string declared_too_large;  // Content-Length above the cap; the body is not read
  std::string body_too_large;      // more bytes than the cap arrived
  std::string read_failed;         // the body broke off or overran its time-out
};

// The body of a 2xx response, or the message for the first bound the response broke.
[[nodiscard]] Result<std::string> get(const Request& request, const Messages& messages);

}  // namespace quillmar::http
