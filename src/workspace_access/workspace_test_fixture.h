// A valid workspace for tests to vary.
#pragma once

#include "support/json.h"

namespace quillmar::workspace_access::testing {

// Passes every check of save_workspace as it stands, so a test can spoil one member and know which
// rule answers. Tests that need several rows pass different ids, as a repeated id overwrites the
// row.
inline Json valid_workspace(std::string id = "ws-1") {
  return Json{
      {"id", std::move(id)},
      {"name", "Development"},
      {"description", "Code. Build. Ship."},
      {"icon", "code"},
      {"accent", "persimmon"},
      {"createdAt", "2026-10-01T09:00:00Z"},
      {"updatedAt", "2026-10-01T09:00:00Z"},
      {"applications", Json::array({{{"id", "a1"}, {"name", "Terminal"}, {"bundleId", nullptr}}})},
      {"websites", Json::array({{{"id", "w1"}, {"url", "https://example.com/"}, {"label", ""}}})},
      {"folders", Json::array()},
      {"snapshot", nullptr}};
}

}  // namespace quillmar::workspace_access::testing
