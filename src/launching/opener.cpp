#include "launching/opener.h"

#include "support/text.h"
#include "support/utf8.h"

namespace quillmar::launching {
LaunchResult open(Opener& opener, std::string resource, const std::vector<std::string>& arguments) {
  auto ran = opener.run(arguments);
  if (!ran.ok()) return LaunchResult{std::move(resource), ran.error()};
  if (ran->timed_out) {
    return LaunchResult{std::move(resource), "macOS open timed out after " +
                                                 std::to_string(kOpenerDeadline.count()) +
                                                 " seconds and was stopped"};
  }
  if (ran->stopped)
    return LaunchResult{std::move(resource), "Quillmar quit before macOS open finished"};
  if (ran->status.success()) return LaunchResult{std::move(resource), std::nullopt};
  const std::string standard_error = utf8::decode_lossy(ran->standard_error);
  std::string message(text::trim_white_space(standard_error));
  if (message.empty()) message = "macOS open exited with " + ran->status.describe();
  return LaunchResult{std::move(resource), std::move(message)};
}

}  // namespace quillmar::launching
