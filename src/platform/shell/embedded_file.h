// EmbeddedFile: one file of the built front end as compiled into the program, stored compressed
// with Brotli unless compression did not make it smaller. The table is generated at build time
// from ui/dist by tools/embed_assets.cpp; it is read-only and safe to read from any thread.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quillmar::shell {

struct EmbeddedFile {
  std::string_view path;        // request path, "/index.html", "/assets/index-….js"
  std::string_view media_type;  // Content-Type of the response
  const unsigned char* data;
  std::size_t size;           // bytes stored
  std::size_t original_size;  // bytes served
  bool brotli;                // false: stored as it is
};

// The generated table, sorted by path.
std::span<const EmbeddedFile> embedded_files();

}  // namespace quillmar::shell
