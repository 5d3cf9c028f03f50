/*
 * Overrides the page's three font variables with generic families, through a user style sheet
 * added to the view's content manager.
 */
#include "platform/shell/system_fonts.h"

#include <string>

#include "platform/shell/bootstrap_script.h"
#include "platform/shell/webkit_handles.h"

namespace quillmar::shell {
namespace {

// A user sheet's !important declarations win over the page's own.
constexpr char kStyleSheet[] =
    ":root { --font-text: sans-serif !important; --font-display: sans-serif !important;"
    " --font-mono: monospace !important; }";

}  // namespace

void use_system_fonts(WebKitWebView* view, std::string_view page_origin) {
  const std::string own_pages = own_pages_pattern(page_origin);
  // WebKit reads the list up to the null entry. The array only borrows the pattern's text, so
  // own_pages must stay alive until the sheet is created.
  const gchar* const allow_list[] = {own_pages.c_str(), nullptr};
  const UserStyleSheetHandle sheet(
      webkit_user_style_sheet_new(kStyleSheet, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                  WEBKIT_USER_STYLE_LEVEL_USER, allow_list, nullptr));
  // The manager takes its own reference, so the handle can drop ours on return.
  webkit_user_content_manager_add_style_sheet(webkit_web_view_get_user_content_manager(view),
                                              sheet.get());
}

}  // namespace quillmar::shell
