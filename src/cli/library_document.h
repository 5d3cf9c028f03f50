// The exported library: one JSON document that carries every stored workspace record as it is,
//   {"format": "quillmar-library", "version": 1, "workspaces": [ ... ]}
// Reading checks the whole document's shape before anything is saved.
#pragma once

#include <string>
#include <string_view>

#include "support/json.h"
#include "support/result.h"

namespace quillmar::cli {

inline constexpr char kLibraryFormat[] = "quillmar-library";
inline constexpr int kLibraryVersion = 1;

// The document's text (indented, ending in a line break) for `workspaces` in library order.
std::string write_library_document(const Json& workspaces);

// The workspaces of a document: refused (with the reason) when it is not JSON, not a library
// export, of another version, or a workspace is not an object with a unique non-empty string id.
[[nodiscard]] Result<Json> read_library_document(std::string_view text);

}  // namespace quillmar::cli
