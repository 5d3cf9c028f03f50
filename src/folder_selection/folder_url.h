// FolderUrl: a folder's location as the folder operations hand it around (the file URL that the
// panel chose or a bookmark resolved to), plus whether it carries a security scope on which
// access can be started. Conversions between absolute paths and local file URLs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/url.h"

namespace quillmar::folder_selection {

struct FolderUrl {
  Url url;
  // Set only by the bookmark service for a verified security-scoped bookmark, and by the picker
  // for the panel's choices in a sandboxed process.
  bool carries_security_scope = false;
};

// The file URL of an absolute path; every byte but unreserved characters and "/" is
// percent-encoded, so that no part of the path can read as URL syntax.
Url file_url_from_path(std::string_view path);

// The percent-decoded path of a file URL with an empty host (or localhost, which the parser
// empties); nullopt for any other URL.
std::optional<std::string> path_of_file_url(const Url& url);

}  // namespace quillmar::folder_selection
