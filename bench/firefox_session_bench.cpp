// Firefox session reading at scale: `firefox_session_bench generate FILE [MB]` writes a session
// file whose document is about MB megabytes (100 by default); `firefox_session_bench read FILE`
// reads it as the import does and prints the time and this process's peak memory.
// bench/firefox_session_bench.sh runs both beside the same work done in Python.
#include <lz4.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "browser_tabs/firefox_tabs.h"

namespace {

// Windows of tabs with a history of entries each, as Firefox writes them, with the page state and
// form data that make up most of a real session.
std::string generate(std::size_t bytes) {
  std::mt19937 random(1);
  std::string out = R"({"version":["sessionrestore",1],"windows":[)";
  for (int window = 0; out.size() < bytes; ++window) {
    if (window > 0) out += ',';
    out += R"({"tabs":[)";
    for (int tab = 0; tab < 200 && out.size() < bytes; ++tab) {
      if (tab > 0) out += ',';
      out += R"({"entries":[)";
      const int entries = 1 + static_cast<int>(random() % 8);
      for (int entry = 0; entry < entries; ++entry) {
        if (entry > 0) out += ',';
        const std::string page = std::to_string(random() % 100000);
        out += R"({"url":"https://example)" + std::to_string(random() % 50) + ".org/articles/" +
               page + R"(?ref=session","title":"Article )" + page +
               R"( \u2014 Example","cacheKey":0,"ID":)" + std::to_string(random()) +
               R"(,"docshellUUID":"{)" + std::to_string(random()) +
               R"(}","triggeringPrincipal_base64":"{\"3\":{}}","hasUserInteraction":true,)" +
               R"("persist":true,"scroll":")" + std::to_string(random() % 4000) + R"(,0"})";
      }
      out += R"(],"lastAccessed":1765000000000,"hidden":false,"userContextId":0,"index":)" +
             std::to_string(1 + random() % entries) +
             R"(,"image":"https://example.org/favicon.ico","formdata":{"id":{"q":")" +
             std::string(random() % 64, 'q') + R"("}}})";
    }
    out += R"(],"selected":1,"_closedTabs":[],"width":1280,"height":800})";
  }
  out += R"(],"session":{"lastUpdate":1765000000000}})";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "generate") {
    const std::size_t megabytes = argc > 3 ? std::stoul(argv[3]) : 100;
    const std::string document = generate(megabytes * 1000 * 1000);
    std::string block(
        static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(document.size()))), '\0');
    const int size =
        LZ4_compress_default(document.data(), block.data(), static_cast<int>(document.size()),
                             static_cast<int>(block.size()));
    std::string file("mozLz40\0", 8);
    for (int shift = 0; shift < 32; shift += 8)
      file.push_back(static_cast<char>(document.size() >> shift));
    file.append(block.data(), static_cast<std::size_t>(size));
    std::ofstream(argv[2], std::ios::binary) << file;
    std::printf("document %zu bytes, file %zu bytes\n", document.size(), file.size());
    return 0;
  }
  if (mode == "read") {
    const auto start = std::chrono::steady_clock::now();
    const auto result = quillmar::browser_tabs::firefox_tabs::read_session(argv[2]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (!result.ok()) {
      std::fprintf(stderr, "%s\n", result.error().c_str());
      return 1;
    }
    std::printf("quillmar: %zu tabs in %.3f s, peak memory %.1f MB\n", result->tabs.size(), seconds,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
  }
  std::fprintf(stderr, "usage: firefox_session_bench generate FILE [MB] | read FILE\n");
  return 2;
}
