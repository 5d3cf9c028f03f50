// What the main view may do: only our own page is shown in it; web and mail addresses the user
// clicked go to the system's opener, everything else is dropped (navigation_policy.h); no new
// window opens, not even for our own page; every permission the page asks for is denied.
// Main thread only.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "platform/shell/shell_configuration.h"
#include "support/result.h"

namespace quillmar::shell {

// Opens an address the page must not navigate to itself.
using SystemOpener = std::function<Status(const std::string& uri)>;

class ViewPolicies {
 public:
  // `configuration` outlives this; `opener` may be empty (such addresses are then dropped).
  ViewPolicies(const ShellConfiguration& configuration, SystemOpener opener)
      : configuration_(configuration), opener_(std::move(opener)) {}

  // Applies the policies to `view` for as long as this lives.
  void apply(WebKitWebView* view);

 private:
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request,
                                        gpointer self);

  const ShellConfiguration& configuration_;
  SystemOpener opener_;
};

}  // namespace quillmar::shell
