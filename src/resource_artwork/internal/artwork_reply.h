// The reply of an artwork command: the data URL its blocking job found, the job's message, or
// `interrupted` when the job itself failed.
#pragma once

#include <string>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::resource_artwork::internal {

inline Result<OrderedJson> artwork_reply(Result<Result<std::string>> job, const char* interrupted) {
  if (!job.ok()) return Error{interrupted};
  if (!job->ok()) return job->take_error();
  return OrderedJson(std::move(*job).value());
}

}  // namespace quillmar::resource_artwork::internal
