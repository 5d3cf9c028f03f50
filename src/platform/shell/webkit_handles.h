// Owners for the WebKit and cairo resources the shell holds (see support/unique_handle.h); GObject
// types use platform::GObjectHandle.
#pragma once

#include <cairo.h>
#include <webkit2/webkit2.h>

#include "support/unique_handle.h"

namespace quillmar::shell {

using UserScriptHandle = UniqueHandle<WebKitUserScript, webkit_user_script_unref>;
using UserStyleSheetHandle = UniqueHandle<WebKitUserStyleSheet, webkit_user_style_sheet_unref>;
using ScriptMessageReplyHandle =
    UniqueHandle<WebKitScriptMessageReply, webkit_script_message_reply_unref>;
using ApplicationInfoHandle = UniqueHandle<WebKitApplicationInfo, webkit_application_info_unref>;
using CairoSurfaceHandle = UniqueHandle<cairo_surface_t, cairo_surface_destroy>;

}  // namespace quillmar::shell
