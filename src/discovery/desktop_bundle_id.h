// The bundle ID of a freedesktop desktop entry, so that workspaces made on macOS (and share links)
// find the same application on Linux: the desktop file ID without ".desktop" when that has the
// reverse-DNS bundle-ID form ("org.gnome.Nautilus"), else the macOS ID of a well-known browser
// packaged under a short name ("firefox-esr.desktop" → "org.mozilla.firefox"), else none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmar::discovery {

// Letters A–Z and a–z, digits, "-" and ".", at most 255 bytes, at least two non-empty parts.
bool has_bundle_id_form(std::string_view text);

std::optional<std::string> bundle_id_for_desktop_id(std::string_view desktop_id);

}  // namespace quillmar::discovery
