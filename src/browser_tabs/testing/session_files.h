// Builders of Firefox session files for tests: mozLz4 containers around a document, compressed by
// the reference LZ4 library or written as one run of literals, and a profile folder layout.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "browser_tabs/browser_tab.h"

namespace quillmar::browser_tabs::testing {

// One LZ4 block holding `data` as a single run of literals.
std::string literal_block(std::string_view data);
// `data` compressed by the reference library.
std::string compressed_block(std::string_view data);
// The mozLz4 container: magic, `declared` size (little-endian), then `block` as it stands.
std::string moz_lz4(std::string_view block, std::uint32_t declared);
// A whole session file for `document`, compressed.
std::string session_file(std::string_view document);

void write_file(const std::filesystem::path& path, std::string_view bytes);
// Writes `document` as the session file of the profile folder `profile`.
std::filesystem::path write_profile(const std::filesystem::path& profile,
                                    std::string_view document);

// A fresh, empty folder under the test's temporary folder, removed with the object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quillmar::browser_tabs::testing

namespace quillmar::browser_tabs {
// Shows a result as its JSON in test failures.
void PrintTo(const TabResult& result, std::ostream* out);
}  // namespace quillmar::browser_tabs
