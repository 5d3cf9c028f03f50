/*
 * Answers the view's questions about navigations, new windows and permissions. on_decide_policy()
 * has navigation_target() classify the address, then loads it in the view, hands it to the opener
 * or drops it; permission requests are denied without a look at their kind.
 */
#include "platform/shell/view_policies.h"

#include <iostream>

#include "platform/shell/navigation_policy.h"

namespace quillmar::shell {

void ViewPolicies::apply(WebKitWebView* view) {
  // The handlers are given a plain pointer to this object, so it must stay valid while the view
  // can emit these signals.
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), this);
}

gboolean ViewPolicies::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<ViewPolicies*>(data);
  // Other decisions, such as those on responses, are left to WebKit's default by returning FALSE.
  // The cast below also relies on this check, as only these two types carry a navigation decision.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string_view address = uri != nullptr ? uri : "";
  const NavigationTarget target = navigation_target(
      address, self->configuration_.page_origin, webkit_navigation_action_is_user_gesture(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && target == NavigationTarget::kView) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // Reached by a new-window request even when its target is kView, so such a request is dropped
  // and not loaded in the view.
  webkit_policy_decision_ignore(decision);
  if (target == NavigationTarget::kSystemOpener && self->opener_) {
    if (auto opened = self->opener_(std::string(address)); !opened.ok())
      std::cerr << opened.error() << '\n';
  }
  return TRUE;
}

gboolean ViewPolicies::on_permission_request(WebKitWebView*, WebKitPermissionRequest* request,
                                             gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

}  // namespace quillmar::shell
