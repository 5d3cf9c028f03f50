// LaunchResult: the outcome of opening one resource of a workspace: what was opened (the
// application's name, the website's URL or the folder's path as stored), null or the message
// for the user, and an optional note that is no failure (where its window was arranged). A launch
// replies with one per resource.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/json.h"

namespace quillmar::launching {

struct LaunchResult {
  std::string resource;
  std::optional<std::string> error;
  std::optional<std::string> note = std::nullopt;

  bool operator==(const LaunchResult&) const = default;
};

// {"resource": ..., "error": null or text}, then "note": text only when there is one.
OrderedJson to_json(const LaunchResult& result);
OrderedJson to_json(const std::vector<LaunchResult>& results);

}  // namespace quillmar::launching
