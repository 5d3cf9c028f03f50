// EmbeddedAssets: finds a file of the compiled-in front end by request path and returns its bytes
// decompressed. Any thread; stateless over the generated table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/shell/embedded_file.h"
#include "support/result.h"

namespace quillmar::shell {

struct Asset {
  std::string media_type;
  std::string bytes;
};

// The file served for a request path: "/" means "/index.html"; a query or fragment is ignored.
// nullopt when there is no such file.
std::optional<EmbeddedFile> find_embedded_file(std::string_view request_path);

// The file's bytes as served, decompressed when stored with Brotli.
[[nodiscard]] Result<Asset> load_asset(const EmbeddedFile& file);

}  // namespace quillmar::shell
