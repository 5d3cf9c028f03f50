/*
 * Builds one bounded HTTP request for the release record, parses the body and pairs the release
 * with the caller's version. A failure at either step ends the check with that step's error.
 */
#include "updates/fetch_release.h"

#include <chrono>

#include "support/build_info.h"
#include "support/http.h"

namespace quillmar::updates {
namespace {

// Serves as both the connection limit and the limit for the whole request.
constexpr std::chrono::milliseconds kTimeLimit{8000};

const http::Messages& fetch_messages() {
  // Static because callers get a reference. A body over the cap, whether declared or counted,
  // reads the same to the user as a malformed record.
  static const http::Messages messages{
      .client_unavailable = "Cannot check for updates",
      .no_response = "Cannot reach the update service. Try again later.",
      .bad_status = "Update information is temporarily unavailable. Try again later.",
      .declared_too_large = kInvalidRelease,
      .body_too_large = kInvalidRelease,
      .read_failed = "Cannot read update information",
  };
  return messages;
}

}  // namespace

UpdateService built_in_update_service() { return {build_info::kWebsite, ""}; }

Result<UpdateCheck> fetch_update_check(const UpdateService& service, std::string current_version) {
  http::Request request;
  request.url = service.website + "/updates/macos.json";
  request.headers = {"Accept: application/json"};
  request.connect_timeout = kTimeLimit;
  request.timeout = kTimeLimit;
  request.max_body_bytes = kMaxReleaseBytes;
  request.ca_file = service.ca_file;
  auto body = http::get(request, fetch_messages());
  if (!body.ok()) return body.take_error();
  auto release = parse_release(*body);
  if (!release.ok()) return release.take_error();
  return UpdateCheck{std::move(current_version), std::move(release).value()};
}

}  // namespace quillmar::updates
