// The fetch behind `check_app_updates`: one GET of the update service's release record, bounded
// in time (8 s for the response and for its body) and size (kMaxReleaseBytes), never following a
// redirect, with certificates verified. Blocks; run it on a blocking worker.
#pragma once

#include <string>

#include "support/result.h"
#include "updates/release.h"

namespace quillmar::updates {

struct UpdateService {
  // The maker's website, https, without a trailing slash; the record is under /updates/macos.json.
  std::string website;
  // A PEM file of authorities to trust instead of the system's store; empty for the system's.
  std::string ca_file;
};

// The service of this build: the compiled-in website and the system's trust store.
UpdateService built_in_update_service();

// Fetches and reads the release record. The failure is one of the check's documented messages.
[[nodiscard]] Result<UpdateCheck> fetch_update_check(const UpdateService& service,
                                                     std::string current_version);

}  // namespace quillmar::updates
