// Owners for the GLib resources our platform code holds (see support/unique_handle.h).
#pragma once

#include <glib-object.h>

#include "support/unique_handle.h"

namespace quillmar::platform {

template <class T>
using GObjectHandle = UniqueHandle<T, g_object_unref>;
using GErrorHandle = UniqueHandle<GError, g_error_free>;
using GCharHandle = UniqueHandle<gchar, g_free>;
using GBytesHandle = UniqueHandle<GBytes, g_bytes_unref>;
using GVariantHandle = UniqueHandle<GVariant, g_variant_unref>;
using GMainLoopHandle = UniqueHandle<GMainLoop, g_main_loop_unref>;

}  // namespace quillmar::platform
