/*
 * Runs the real fetch against an HTTPS server on loopback, with a throwaway certificate as its
 * authority. Each test sets the record with serve() and picks a route through the path given to
 * service(), since the fetch appends the record's path to that address. The handlers run on the
 * server's threads and share the fixture's fields with the test: mutex_ guards the record, and
 * released_ lets sleeping handlers finish early. The accept_ field doubles as a trace, because
 * only the record route sets it.
 */
#include "updates/fetch_release.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "support/process.h"
#include "support/testing/loopback_server.h"
#include "support/testing/temp_folder.h"
#include "updates/testing/release_bodies.h"

namespace quillmar::updates {
namespace {

using namespace std::chrono_literals;
using quillmar::testing::LoopbackServer;
using quillmar::testing::TempFolder;

constexpr char kRecordPath[] = "/updates/macos.json";
constexpr char kUnreachable[] = "Cannot reach the update service. Try again later.";

// A self-signed certificate for 127.0.0.1, which the test hands to the fetch as its authority.
struct Certificate {
  // Both fields hold file paths, not the PEM text.
  std::string certificate;
  std::string key;
};

// The certificate signs itself, so the same file serves as the server's identity and the client's
// authority. The address is also given as a subjectAltName, which is where clients look when they
// connect to an IP address. -nodes leaves the key without a passphrase, so the server can load it
// unattended.
Certificate make_certificate(const TempFolder& folder, const std::string& name) {
  Certificate made{(folder / (name + ".pem")).string(), (folder / (name + ".key")).string()};
  auto ran =
      process::run("/usr/bin/openssl",
                   {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                    "subjectAltName=IP:127.0.0.1", "-keyout", made.key, "-out", made.certificate});
  if (!ran.ok() || !ran->status.success()) {
    // ADD_FAILURE records the problem and carries on; a fatal assertion would need a function that
    // returns void.
    ADD_FAILURE() << "openssl failed: " << (ran.ok() ? ran->standard_error : ran.error());
  }
  return made;
}

// An HTTPS update service on loopback. The record route answers with `body` (or, when chunked,
// in pieces without a declared length); other routes redirect, fail or stall until released.
class UpdateServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get(kRecordPath, [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      accept_ = request.get_header_value("Accept");
      if (!chunked_) {
        response.set_content(body_, "application/json");
        return;
      }
      // The lambda takes its own copy of the body, because it runs after the handler has returned
      // and let go of the lock.
      response.set_chunked_content_provider(
          "application/json", [body = body_](size_t offset, httplib::DataSink& sink) {
            if (offset >= body.size()) {
              sink.done();
              return true;
            }
            // 65,536 bytes go out as 16 pieces, and 65,537 need a 17th piece of one byte. With no
            // declared length, the client has to count what arrives to notice that the cap is
            // passed.
            const auto part = std::min<size_t>(4096, body.size() - offset);
            return sink.write(body.data() + offset, part);
          });
    });
    s.Get("/moved/updates/macos.json", [this](const auto&, httplib::Response& response) {
      // The target is the working record route, so a client that followed the redirect would
      // succeed and leave its header in accept_.
      response.set_redirect(server_.url(kRecordPath, "https"), 301);
    });
    s.Get("/failing/updates/macos.json",
          [](const auto&, httplib::Response& response) { response.status = 503; });
    s.Get("/stalled/updates/macos.json", [this](const auto&, httplib::Response&) { stall(); });
    s.Get("/stalled-body/updates/macos.json", [this](const auto&, httplib::Response& response) {
      // Promises 100 bytes, sends 10 and goes quiet, so the headers arrive in time but the body
      // never completes.
      response.set_content_provider(100, "application/json",
                                    [this](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset == 0) return sink.write("{\"version\"", 10);
                                      stall();
                                      return false;
                                    });
    });
    // Headers after five seconds, then one byte of the record every half second.
    s.Get("/late-and-trickling/updates/macos.json",
          [this](const auto&, httplib::Response& response) {
            // 50 sleeps of 100 ms make the five seconds. The bytes that follow are frequent enough
            // to keep resetting a limit on idle time, so only a limit on the whole transfer stops
            // this at eight seconds.
            for (int i = 0; i < 50 && !released_; ++i) std::this_thread::sleep_for(100ms);
            response.set_content_provider(100, "application/json",
                                          [this](size_t, size_t, httplib::DataSink& sink) {
                                            for (int i = 0; i < 5 && !released_; ++i)
                                              std::this_thread::sleep_for(100ms);
                                            return !released_ && sink.write("{", 1);
                                          });
          });
    s.Get("/other", [this](const auto&, httplib::Response&) { ++other_requests_; });
    server_.start();
  }
  // Wakes handlers that are still sleeping within about 100 ms, so a stalled route does not hold
  // on long after its test.
  void TearDown() override { released_ = true; }

  // Lasts up to 300 × 100 ms, 30 seconds, well past the fetch's limit of eight. Sleeping in short
  // steps lets released_ end it early.
  void stall() {
    for (int i = 0; i < 300 && !released_; ++i) std::this_thread::sleep_for(100ms);
  }

  // Sets both fields under one lock, so that a handler cannot pair a new body with the old
  // transfer mode.
  void serve(std::string body, bool chunked = false) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
    chunked_ = chunked;
  }

  // A path of "/moved" makes the fetch ask for /moved/updates/macos.json; without a path it
  // reaches the plain record route.
  UpdateService service(const std::string& path = "") const {
    return {server_.url(path, "https"), certificate_.certificate};
  }

  // The order of these three members matters: they are built as declared, the certificate needs
  // the folder, and the server needs the certificate's files.
  TempFolder folder_;
  Certificate certificate_ = make_certificate(folder_, "service");
  LoopbackServer server_{certificate_.certificate, certificate_.key};
  std::mutex mutex_;
  std::string body_;
  bool chunked_ = false;
  std::string accept_;
  std::atomic<int> other_requests_ = 0;
  std::atomic<bool> released_ = false;
};

// A record of exactly `size` bytes: a valid release padded with an extra key.
std::string record_of_size(std::size_t size) {
  const std::string head = R"({"version":"2.0.0","notes":["Padded"],"padding":")";
  const std::string tail = "\"}";
  return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

TEST_F(UpdateServiceTest, ReturnsTheReleaseWithoutItsExtraKeys) {
  serve(R"({"version":"0.2.0","channel":"stable","notes":["Faster","Safer"],"url":"x"})");
  auto check = fetch_update_check(service(), "0.1.18");
  ASSERT_TRUE(check.ok()) << check.error();
  EXPECT_EQ(
      json::write_compact(to_json(*check)),
      R"({"currentVersion":"0.1.18","release":{"version":"0.2.0","notes":["Faster","Safer"]}})");
  EXPECT_EQ(accept_, "application/json");
}

// The cap is inclusive, and it is tried with a declared length and with a chunked body because the
// two are caught at different points of the download.
TEST_F(UpdateServiceTest, ReadsBodiesUpToTheCap) {
  struct Case {
    const char* description;
    std::size_t size;
    bool chunked;
    bool accepted;
  } cases[] = {
      {"exactly 65,536 bytes", 65536, false, true},
      {"65,537 bytes", 65537, false, false},
      {"exactly 65,536 bytes, chunked", 65536, true, true},
      {"65,537 bytes, chunked", 65537, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    serve(record_of_size(c.size), c.chunked);
    auto check = fetch_update_check(service(), "0.1.18");
    if (c.accepted) {
      ASSERT_TRUE(check.ok()) << check.error();
      EXPECT_EQ(check->release.version, "2.0.0");
    } else {
      ASSERT_FALSE(check.ok());
      EXPECT_EQ(check.error(), "Invalid release information");
    }
  }
}

TEST_F(UpdateServiceTest, RefusesEveryInvalidRecord) {
  for (const auto& c : testing::refused_records()) {
    SCOPED_TRACE(c.description);
    serve(c.body);
    auto check = fetch_update_check(service(), "0.1.18");
    ASSERT_FALSE(check.ok());
    EXPECT_EQ(check.error(), "Invalid release information");
  }
}

TEST_F(UpdateServiceTest, DoesNotFollowARedirect) {
  // The record is valid, so the check can fail only because of how the route answered.
  serve(testing::record("9.9.9"));
  for (const char* path : {"/moved", "/failing"}) {
    SCOPED_TRACE(path);
    auto check = fetch_update_check(service(path), "0.1.18");
    ASSERT_FALSE(check.ok());
    EXPECT_EQ(check.error(), "Update information is temporarily unavailable. Try again later.");
  }
  EXPECT_EQ(accept_, "") << "the redirect's target was requested";
}

TEST_F(UpdateServiceTest, RefusesACertificateFromAnUnknownAuthority) {
  serve(testing::record("9.9.9"));
  // This certificate names the same address as the server's, so only the signer differs and the
  // refusal comes from trust, not from the name.
  const auto stranger = make_certificate(folder_, "stranger");
  for (const std::string& authority : {stranger.certificate, std::string()}) {
    SCOPED_TRACE(authority.empty() ? "the system's authorities" : "another authority");
    auto check = fetch_update_check({server_.url("", "https"), authority}, "0.1.18");
    ASSERT_FALSE(check.ok());
    EXPECT_EQ(check.error(), kUnreachable);
  }
  EXPECT_EQ(accept_, "");
}

// Silence before the headers counts as no response, while silence or a trickle after them counts
// as a failed read. If the limit started again for the body, the last route would take 5 + 8 = 13
// seconds and miss the upper bound.
TEST_F(UpdateServiceTest, GivesUpOnAStalledServerAfterEightSeconds) {
  struct Case {
    const char* path;
    const char* error;
  } cases[] = {
      {"/stalled", kUnreachable},
      {"/stalled-body", "Cannot read update information"},
      {"/late-and-trickling", "Cannot read update information"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto start = std::chrono::steady_clock::now();
    auto check = fetch_update_check(service(c.path), "0.1.18");
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(check.ok());
    EXPECT_EQ(check.error(), c.error);
    // Leaves 100 ms for timers that fire a little early; the upper bound leaves 1.5 seconds for a
    // slow machine.
    EXPECT_GE(waited, 7900ms);
    EXPECT_LT(waited, 9500ms) << "the limit is for the request and its body together";
  }
}

TEST(UpdateServiceAddressTest, TheBuiltInServiceNeverAnswers) {
  // The default build's website is under .invalid, a name that never resolves.
  const auto built_in = built_in_update_service();
  // A build with a real website skips the test, so that it sends no request to a live service.
  if (!built_in.website.ends_with(".invalid")) GTEST_SKIP() << "built for " << built_in.website;
  auto check = fetch_update_check(built_in, "0.1.18");
  ASSERT_FALSE(check.ok());
  EXPECT_EQ(check.error(), kUnreachable);
}

}  // namespace
}  // namespace quillmar::updates
