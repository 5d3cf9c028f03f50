#include "launching/layout_launch.h"

#include <charconv>

#include "launching/launch_resources.h"
#include "window_layouts/application_identity.h"
#include "window_layouts/window_layout.h"
#include "window_layouts/window_layout_support.h"

namespace quillmar::launching {
namespace {

using window_layouts::LaunchArranger;

// Hands every run to the real opener and remembers the process it reports started, so that the
// arranger can tell that program's windows; paces the launch through the arranger.
class ArrangingOpener final : public Opener, public ApplicationPacer {
 public:
  ArrangingOpener(Opener& opener, LaunchArranger& arranger)
      : opener_(opener), arranger_(arranger) {}

  Result<process::Output> run(const std::vector<std::string>& arguments) override {
    auto ran = opener_.run(arguments);
    last_started_ = ran.ok() ? started_pid(ran->standard_output) : std::nullopt;
    return ran;
  }

  void application_opened(std::size_t index, const LaunchResult& result) override {
    if (!result.error) arranger_.application_started(index, last_started_);
    last_started_.reset();
  }

 private:
  Opener& opener_;
  LaunchArranger& arranger_;
  std::optional<int> last_started_;
};

std::vector<LaunchResult> plain_launch(const workspace_access::SavedResources& resources,
                                       const LaunchServices& services,
                                       std::optional<std::string> note = std::nullopt) {
  auto results = launch_resources(resources, services.opener, services.bookmarks);
  if (note && !results.empty()) results.front().note = std::move(note);
  return results;
}

}  // namespace

std::optional<int> started_pid(std::string_view opener_output) {
  constexpr std::string_view kPrefix = "started ";
  std::size_t start = 0;
  while (start < opener_output.size()) {
    auto end = opener_output.find('\n', start);
    if (end == std::string_view::npos) end = opener_output.size();
    const auto line = opener_output.substr(start, end - start);
    if (line.starts_with(kPrefix)) {
      const auto digits = line.substr(kPrefix.size());
      int pid = 0;
      const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
      if (error == std::errc() && rest == digits.data() + digits.size() && pid > 0) return pid;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::vector<LaunchResult> launch_with_layout(std::string_view payload,
                                             const workspace_access::SavedResources& resources,
                                             const LaunchServices& services) {
  // Most workspaces have no layout: their launch reads nothing more.
  if (payload.find(std::string("\"") + window_layouts::kLayoutMember + "\"") ==
      std::string_view::npos) {
    return plain_launch(resources, services);
  }
  const auto workspace = json::parse(payload);
  if (!workspace.ok()) return plain_launch(resources, services);
  auto layout = window_layouts::read_workspace_layout(*workspace);
  if (!layout.ok()) return plain_launch(resources, services, window_layouts::kLayoutIgnored);
  if (!*layout) return plain_launch(resources, services);
  if (services.window_system == nullptr) {
    return plain_launch(resources, services, window_layouts::kNoWindowSystem);
  }
  LaunchArranger arranger(*services.window_system, std::move(**layout),
                          window_layouts::identify_applications(*workspace),
                          services.arrange_timing);
  if (auto began = arranger.begin(); !began.ok()) {
    return plain_launch(resources, services, began.error());
  }
  ArrangingOpener opener(services.opener, arranger);
  auto results = launch_resources(resources, opener, services.bookmarks, &opener);
  for (auto& [index, note] : arranger.finish()) {
    if (index < results.size()) results[index].note = std::move(note);
  }
  return results;
}

}  // namespace quillmar::launching
