// The remembered first screen: the markup of the library's page as it was last drawn, kept in the
// configuration folder with the digest of the list reply it shows, so that the next start can
// show it before the page's script has run, and only when the library still gives the same reply.
// Blocking file access; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "support/result.h"

namespace quillmar::session {

// The file beside the database ("first-screen.html" in the configuration folder).
std::filesystem::path first_screen_file(const std::filesystem::path& configuration_folder);

// The SHA-256 of a `list_workspaces` reply's text, in lower-case hexadecimal.
std::string list_digest(std::string_view list_reply_text);

// Stores `markup` for the list reply with digest `digest`, replacing what was stored; markup that
// check_first_screen_markup refuses is not stored, and the message says why.
[[nodiscard]] Status store_first_screen(const std::filesystem::path& file, std::string_view markup,
                                        std::string_view digest);

// The stored markup when it was stored for exactly this list reply and still passes the check;
// nothing when the file is missing, unreadable, too large, damaged or for another list.
std::optional<std::string> remembered_first_screen(const std::filesystem::path& file,
                                                   std::string_view list_reply_text);

}  // namespace quillmar::session
