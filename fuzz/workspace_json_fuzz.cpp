// The path a saved workspace takes before it is stored, without the database: the JSON text is
// parsed, its record checked, its resources read and checked, and its payload written. A written
// payload must parse back to the same value; the stored-payload reader must take any text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "launching/validate_resources.h"
#include "support/json.h"
#include "workspace_access/saved_resources.h"
#include "workspace_access/workspace_metadata.h"
#include "workspace_access/workspace_payload.h"

namespace json = quillmar::json;
namespace workspace_access = quillmar::workspace_access;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)workspace_access::read_saved_resources_from_text(text);

  const auto workspace = json::parse(text);
  if (!workspace.ok()) return 0;
  const auto payload = workspace_access::write_payload(*workspace);
  if (payload.ok()) {
    const auto reread = json::parse(*payload);
    if (!reread.ok() || *reread != *workspace) std::abort();
  }
  (void)workspace_access::validate_workspace_metadata(*workspace);
  const auto resources = workspace_access::read_saved_resources(*workspace);
  if (!resources.ok()) return 0;
  (void)quillmar::launching::validate_resources(resources->applications, resources->websites,
                                                resources->folders, /*empty_allowed=*/true);
  return 0;
}
