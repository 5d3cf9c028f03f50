/*
 * Finds the entry for a request path by binary search in the generated table, then yields its
 * bytes, copied as stored or decompressed with Brotli.
 */
#include "platform/shell/embedded_assets.h"

#include <brotli/decode.h>

#include <algorithm>

namespace quillmar::shell {

std::optional<EmbeddedFile> find_embedded_file(std::string_view request_path) {
  // Without either mark find_first_of gives npos and the whole path stays.
  request_path = request_path.substr(0, request_path.find_first_of("?#"));
  if (request_path.empty() || request_path == "/") request_path = "/index.html";
  const auto files = embedded_files();
  const auto found = std::lower_bound(
      files.begin(), files.end(), request_path,
      [](const EmbeddedFile& file, std::string_view path) { return file.path < path; });
  // lower_bound stops at the first path not below the wanted one, so a miss can land on a
  // neighbour.
  if (found == files.end() || found->path != request_path) return std::nullopt;
  return *found;
}

Result<Asset> load_asset(const EmbeddedFile& file) {
  Asset asset{std::string(file.media_type), {}};
  if (!file.brotli) {
    asset.bytes.assign(reinterpret_cast<const char*>(file.data), file.size);
    return asset;
  }
  asset.bytes.resize(file.original_size);
  std::size_t decoded_size = asset.bytes.size();
  const auto status = BrotliDecoderDecompress(file.size, file.data, &decoded_size,
                                              reinterpret_cast<std::uint8_t*>(asset.bytes.data()));
  // decoded_size went in as the capacity and came back as the bytes written; a short result counts
  // as damage.
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != file.original_size) {
    return Error{"The embedded file " + std::string(file.path) + " is damaged."};
  }
  return asset;
}

}  // namespace quillmar::shell
