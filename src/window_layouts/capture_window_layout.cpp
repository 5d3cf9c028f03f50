#include "window_layouts/capture_window_layout.h"

#include <ctime>

#include "window_layouts/application_identity.h"
#include "window_layouts/capture_layout.h"
#include "window_layouts/stored_workspace.h"
#include "window_layouts/window_layout.h"
#include "window_layouts/window_layout_support.h"
#include "workspace_access/resource_stage.h"
#include "workspace_access/workspace_store.h"

namespace quillmar::window_layouts {
namespace {

// A layout read back through the same checks as at launch, so that nothing is stored that a
// launch would ignore.
Result<Json> checked(const WindowLayout& layout) {
  const Json value = Json::parse(json::write_compact(to_json(layout)));
  if (auto read = read_window_layout(value); !read.ok()) {
    return Error{"The captured layout cannot be stored: " + read.error()};
  }
  return value;
}

// The user's choice of the layout that is replaced, when it can be read.
bool move_running_windows_of(const Json& workspace) {
  auto previous = read_workspace_layout(workspace);
  return !previous.ok() || !*previous || (*previous)->move_running_windows;
}

}  // namespace

std::string current_time_text() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

Result<OrderedJson> capture_window_layout(const CaptureParams& params, runtime::Runtime& runtime,
                                          const workspace_access::DatabaseRegistry& databases,
                                          WindowSystem* system,
                                          const std::function<std::string()>& now) {
  if (system == nullptr) return Error{kNoWindowSystem};
  // The windows are read first and the stored copy just before it is written back, so that a save
  // or removal made while the window manager answers is not overwritten or undone.
  auto snapshot = runtime.blocking([system] { return system->snapshot(); });
  if (!snapshot.ok()) return snapshot.take_error();
  if (!snapshot->ok()) return snapshot->take_error();
  auto workspace = load_stored_workspace(databases, params.workspace_id);
  if (!workspace.ok()) return workspace.take_error();
  const auto identities = identify_applications(*workspace);
  auto layout = capture_layout(**snapshot, identities, now());
  if (!layout.ok()) return layout.take_error();
  layout->move_running_windows = move_running_windows_of(*workspace);
  auto value = checked(*layout);
  if (!value.ok()) return value.take_error();
  (*workspace)[kLayoutMember] = std::move(value).value();
  if (auto saved = workspace_access::save_workspace(databases, *workspace,
                                                    workspace_access::stage_unchanged);
      !saved.ok()) {
    return saved.take_error();
  }
  return json::to_ordered(*workspace);
}

}  // namespace quillmar::window_layouts
