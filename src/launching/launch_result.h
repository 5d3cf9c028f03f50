// LaunchResult: the outcome of opening one resource of a workspace: what was opened (the
// application's name, the website's URL or the folder's path as stored) and null or the message
// for the user. A launch replies with one per resource.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/json.h"

namespace quillmar::launching {

struct LaunchResult {
  std::string resource;
  std::optional<std::string> error;

  bool operator==(const LaunchResult&) const = default;
};

// {"resource": ..., "error": null or text}
OrderedJson to_json(const LaunchResult& result);
OrderedJson to_json(const std::vector<LaunchResult>& results);

}  // namespace quillmar::launching
