/*
 * Checks the icon lookup in three layers: signature detection on byte strings, page addresses
 * refused before any fetch, and real fetches from a loopback server. The fixture's routes each
 * provoke one outcome, such as a redirect, a size at or over the limit, or a slow body. It also
 * records request targets, so tests can tell which addresses were asked for and in what order.
 */
#include "resource_artwork/website_icon.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "support/base64.h"
#include "support/testing/loopback_server.h"

namespace quillmar::resource_artwork {
namespace {

using namespace std::chrono_literals;

// 17 bytes: the 8-byte PNG signature and nine bytes of filler. Nothing decodes the image, so the
// signature is enough.
const std::string kPng("\x89PNG\r\n\x1a\n-png-body", 17);

// Overwrites the first 8 bytes with the PNG signature, so the result has exactly `size` bytes as
// long as `size` is at least 8.
std::string png_of_size(std::size_t size) {
  std::string body(size, 'x');
  body.replace(0, 8, kPng.substr(0, 8));
  return body;
}

std::string data_url(const std::string& type, const std::string& body) {
  return "data:" + type + ";base64," + base64::encode(body);
}

TEST(IconMediaTypeTest, TellsTheTypeFromTheFirstBytesOnly) {
  struct Case {
    const char* description;
    std::string bytes;
    std::optional<std::string> type;
  } cases[] = {
      {"PNG", kPng, "image/png"},
      {"PNG signature cut short", kPng.substr(0, 7), std::nullopt},
      {"ICO", std::string("\0\0\1\0", 4), "image/x-icon"},
      {"GIF87a", "GIF87a", "image/gif"},
      {"GIF89a", "GIF89a...", "image/gif"},
      {"JPEG", "\xff\xd8\xff", "image/jpeg"},
      {"WebP", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
      {"RIFF that is not WebP", std::string("RIFF\x10\0\0\0WAVEfmt ", 16), std::nullopt},
      {"SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", std::nullopt},
      {"empty", "", std::nullopt},
  };
  // The ICO and RIFF samples above give their lengths because they contain NUL bytes, which would
  // otherwise cut them short.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(icon_media_type(c.bytes), c.type);
  }
}

TEST(WebsiteIconTest, RefusesPagesThatAreNotPlainWebAddresses) {
  struct Case {
    const char* description;
    std::string page;
    const char* message;
  } cases[] = {
      {"too long", "https://example.com/" + std::string(4096, 'a'), "Website URL is too long"},
      {"a bare host name", "example.com", "Invalid website URL"},
      {"not an address", "http://exa mple.com", "Invalid website URL"},
      {"ftp", "ftp://example.com/", "Choose an HTTP or HTTPS website without credentials"},
      {"file", "file:///etc/hosts", "Choose an HTTP or HTTPS website without credentials"},
      {"a user name", "https://me@example.com/",
       "Choose an HTTP or HTTPS website without credentials"},
      {"a password", "https://:pw@example.com/",
       "Choose an HTTP or HTTPS website without credentials"},
  };
  // No server is needed, since each of these pages is refused before a fetch starts. The long one
  // has 20 + 4096 = 4116 bytes, over the limit of 4096.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto result = website_with_favicon(c.page, std::nullopt);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.message);
  }
}

// A loopback site that records every request target it receives.
class WebsiteFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    // Recorded before the answer is sent, so the client never returns ahead of the record.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(mutex_);
      targets_.push_back(req.target);
      return httplib::Server::HandlerResponse::Unhandled;
    });
    // The wrong content type is deliberate: the tests still expect image/png, which must therefore
    // come from the bytes and not from the header.
    s.Get("/favicon.ico", [](const auto&, auto& res) { res.set_content(kPng, "text/html"); });
    s.Get("/hint.gif", [](const auto&, auto& res) { res.set_content("GIF89a-hint", "image/gif"); });
    s.Get("/missing.png", [](const auto&, auto& res) { res.status = 404; });
    s.Get("/moved.ico",
          [this](const auto&, auto& res) { res.set_redirect(server_.url("/favicon.ico"), 301); });
    s.Get("/exact.png",
          [](const auto&, auto& res) { res.set_content(png_of_size(kMaxIconBytes), "image/png"); });
    s.Get("/over.png", [](const auto&, auto& res) {
      res.set_content(png_of_size(kMaxIconBytes + 1), "image/png");
    });
    // Chunked replies declare no length, so the size limit can only take effect while the body is
    // being read. That is why the oversized one ends in a different message from /over.png.
    for (const auto& [path, size] : {std::pair{"/exact-chunked.png", kMaxIconBytes},
                                     std::pair{"/over-chunked.png", kMaxIconBytes + 1}}) {
      s.Get(path, [size = size](const auto&, auto& res) {
        res.set_chunked_content_provider(
            "image/png", [size](size_t offset, httplib::DataSink& sink) {
              if (offset >= size) {
                sink.done();
                return true;
              }
              // Parts hold up to 65536 bytes, so the largest accepted body takes eight; the
              // oversized one needs a ninth part of a single byte, as `substr` stops at the end.
              const std::string part = png_of_size(size).substr(offset, 65536);
              return sink.write(part.data(), part.size());
            });
      });
    }
    s.Get("/declared.png", [this](const auto&, auto& res) {
      res.set_content_provider(600000, "image/png", [this](size_t, size_t, httplib::DataSink&) {
        // Sends no body byte and holds the connection for up to ten seconds, or until the test
        // ends. A client that waited for the body would not get the refusal expected from the
        // declared length.
        for (int i = 0; i < 1000 && !released_; ++i) std::this_thread::sleep_for(10ms);
        return false;
      });
    });
    // Headers after three seconds, then a PNG of one byte every 100 ms.
    s.Get("/late-and-trickling.png", [this](const auto&, auto& res) {
      for (int i = 0; i < 300 && !released_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content_provider(
          kMaxIconBytes, "image/png", [this](size_t offset, size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 10 && !released_; ++i) std::this_thread::sleep_for(10ms);
            // The offset wraps around the 17 bytes of `kPng`, so the body starts with a valid
            // signature and cannot be turned down for its type. Returning false once released ends
            // the transfer early.
            return !released_ && sink.write(kPng.data() + offset % kPng.size(), 1);
          });
    });
    s.Get("/icon.svg", [](const auto&, auto& res) {
      res.set_content("<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml");
    });
    // Started last, once the handlers are all registered.
    server_.start();
  }
  // Ends the waiting loops of the slow handlers within about one 10 ms sleep, so that shutting the
  // server down need not sit out their full delays.
  void TearDown() override { released_ = true; }

  // Returns a copy taken under the lock, because the server's threads append to the list while the
  // test runs.
  std::vector<std::string> targets() {
    std::lock_guard lock(mutex_);
    return targets_;
  }

  quillmar::testing::LoopbackServer server_;
  std::mutex mutex_;
  std::vector<std::string> targets_;
  // Atomic because the test thread sets it while handlers on server threads poll it.
  std::atomic<bool> released_ = false;
};

TEST_F(WebsiteFetchTest, FetchesTheHintFirstAndFallsBackToTheSitesFavicon) {
  const std::string page = server_.url("/docs/page?q=1#section");
  struct Case {
    const char* description;
    std::optional<std::string> favicon;
    std::string expected;
    std::vector<std::string> targets;
  } cases[] = {
      {"no hint: the page's /favicon.ico without query or fragment",
       std::nullopt,
       data_url("image/png", kPng),
       {"/favicon.ico"}},
      {"a root-relative hint", "/hint.gif", data_url("image/gif", "GIF89a-hint"), {"/hint.gif"}},
      {"a hint relative to /favicon.ico",
       "hint.gif#top",
       data_url("image/gif", "GIF89a-hint"),
       {"/hint.gif"}},
      {"a hint that answers 404",
       "/missing.png",
       data_url("image/png", kPng),
       {"/missing.png", "/favicon.ico"}},
      {"the default address with a fragment is fetched once",
       server_.url("/favicon.ico#x"),
       data_url("image/png", kPng),
       {"/favicon.ico"}},
      {"an unusable hint is ignored",
       "ftp://127.0.0.1/icon.png",
       data_url("image/png", kPng),
       {"/favicon.ico"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // The cases share one server and one growing list, so each remembers the length beforehand and
    // compares only the targets added since.
    const auto before = targets().size();
    const auto result = website_with_favicon(page, c.favicon);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(*result, c.expected);
    const auto all = targets();
    // Order matters as well as content: the 404 hint must show /missing.png first and /favicon.ico
    // second, while a hint that succeeds must leave no second request.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              c.targets);
  }
}

TEST_F(WebsiteFetchTest, AcceptsOnlyBoundedIconsOfTheFiveTypes) {
  struct Case {
    const char* description;
    const char* path;
    const char* message;  // null: accepted
  } cases[] = {
      {"a redirect", "/moved.ico", "Website icon unavailable"},
      {"not found", "/missing.png", "Website icon unavailable"},
      {"exactly 524288 bytes", "/exact.png", nullptr},
      {"one byte more", "/over.png", "Website icon unavailable"},  // refused by its length
      {"exactly 524288 bytes, chunked", "/exact-chunked.png", nullptr},
      {"one byte more, chunked", "/over-chunked.png", "Website icon is too large"},
      {"a declared length of 600000, refused before the body", "/declared.png",
       "Website icon unavailable"},
      {"SVG", "/icon.svg", "Website did not return a supported icon"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto address = Url::parse(server_.url(c.path));
    ASSERT_TRUE(address.ok());
    // Calls `fetch_icon` directly, since `website_with_favicon` would hide a failed address behind
    // its fallback to /favicon.ico.
    const auto result = fetch_icon(*address);
    if (c.message == nullptr) {
      ASSERT_TRUE(result.ok()) << result.error();
      // Comparing the whole data URL shows that a body at the limit arrives complete, whether its
      // length was declared or it came in chunks.
      EXPECT_EQ(*result, data_url("image/png", png_of_size(kMaxIconBytes)));
    } else {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), c.message);
    }
  }
}

// Headers come after three seconds and bytes every 100 ms, so no single wait lasts five seconds,
// and the whole body would take over fourteen hours. Only a deadline over request and body
// together can end this fetch in time.
TEST_F(WebsiteFetchTest, GivesUpAfterFiveSecondsForTheRequestAndItsBodyTogether) {
  const auto address = Url::parse(server_.url("/late-and-trickling.png"));
  ASSERT_TRUE(address.ok());
  const auto started = std::chrono::steady_clock::now();
  const auto result = fetch_icon(*address);
  const auto waited = std::chrono::steady_clock::now() - started;
  ASSERT_FALSE(result.ok());
  // This message belongs to a failure while reading the body, so the headers had been accepted
  // before time ran out.
  EXPECT_EQ(result.error(), "Cannot read website icon");
  EXPECT_GE(waited, 4900ms);
  // A clock restarted when the headers arrive would end near 3 + 5 = 8 seconds, which this bound
  // rules out; the margin above five seconds allows for a slow machine.
  EXPECT_LT(waited, 6500ms);
}

}  // namespace
}  // namespace quillmar::resource_artwork
