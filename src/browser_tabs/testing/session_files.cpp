/*
 * Builds session files from the inside out for tests and puts them on disk. A document becomes one
 * LZ4 block, the block gets an 8-byte magic and a 4-byte size in front, and the result is written
 * below a profile folder. Block and declared size are passed separately, so a test can pair a
 * block with a size that does not match it.
 */
#include "browser_tabs/testing/session_files.h"

#include <lz4.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace quillmar::browser_tabs::testing {

std::string literal_block(std::string_view data) {
  std::string block;
  // The token's high four bits hold the literal count up to 14; 15 there means that length bytes
  // follow. So 14 bytes of data start with 0xE0, 15 with 0xF0 0x00, and 300 with 0xF0 0xFF 0x1E
  // (15 + 255 + 30).
  if (data.size() < 15) {
    block.push_back(static_cast<char>(data.size() << 4));
  } else {
    block.push_back(static_cast<char>(0xF0));
    std::size_t rest = data.size() - 15;
    for (; rest >= 255; rest -= 255) block.push_back(static_cast<char>(255));
    // Written even when it is 0, because a length byte below 255 is what ends the count.
    block.push_back(static_cast<char>(rest));
  }
  block.append(data);
  return block;
}

std::string compressed_block(std::string_view data) {
  std::string block(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(data.size()))),
                    '\0');
  const int size = LZ4_compress_default(data.data(), block.data(), static_cast<int>(data.size()),
                                        static_cast<int>(block.size()));
  if (size <= 0) throw std::runtime_error("LZ4 compression failed");
  block.resize(static_cast<std::size_t>(size));
  return block;
}

std::string moz_lz4(std::string_view block, std::uint32_t declared) {
  // The explicit length keeps the final zero byte, which a plain C string would drop.
  std::string file("mozLz40\0", 8);
  for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<char>(declared >> shift));
  file.append(block);
  return file;
}

std::string session_file(std::string_view document) {
  return moz_lz4(compressed_block(document), static_cast<std::uint32_t>(document.size()));
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path write_profile(const std::filesystem::path& profile,
                                    std::string_view document) {
  const auto file = profile / "sessionstore-backups/recovery.jsonlz4";
  write_file(file, session_file(document));
  return file;
}

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmar-tabs-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The error_code overload reports a failed removal without throwing, since an exception leaving
  // a destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quillmar::browser_tabs::testing

namespace quillmar::browser_tabs {
void PrintTo(const TabResult& result, std::ostream* out) {
  *out << write_json(result).substr(0, 2000);
}
}  // namespace quillmar::browser_tabs
