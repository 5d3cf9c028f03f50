/*
 * Exercises the GET wrapper against real sockets on the loopback interface. The fixture serves
 * routes that stay within, meet or break one bound each, and the tests compare the resulting body
 * or message. Separate tests cover addresses that yield no response and a TLS server whose
 * certificate is trusted only when passed in. Handlers run on the server's side while the test
 * thread waits in get, so stalled ones watch a shared flag that teardown sets.
 */
#include "support/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <set>

#include "support/process.h"
#include "support/testing/loopback_server.h"
#include "support/testing/temp_folder.h"

namespace quillmar::http {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

// Given in the field order of Messages. Each text is different, so a comparison shows which
// failure path was taken.
const Messages kMessages{"client unavailable", "no response",    "bad status",
                         "declared too large", "body too large", "read failed"};

// Small enough to serve bodies of exactly the cap and of one byte more.
constexpr std::size_t kCap = 1000;

// The body cap must be set here, because its default of 0 would refuse any non-empty body.
Request request_for(const std::string& url) {
  Request request;
  request.url = url;
  request.max_body_bytes = kCap;
  // Generous, so that a loaded machine never turns a success into a time-out.
  request.connect_timeout = 5000ms;
  request.timeout = 5000ms;
  return request;
}

// Serves the routes the table below asks for; a stalled response waits until the test releases
// it, so a client that read on would end with its body time-out.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/ok", [](const auto&, auto& res) { res.set_content("hello", "text/plain"); });
    s.Get("/empty", [](const auto&, auto& res) { res.status = 204; });
    s.Get("/missing", [](const auto&, auto& res) { res.status = 404; });
    // The target would answer 200 with "hello", so following the redirect would show up as a
    // success.
    s.Get("/moved", [this](const auto&, auto& res) { res.set_redirect(server_.url("/ok"), 301); });
    s.Get("/exact", [](const auto&, auto& res) {
      res.set_content(std::string(kCap, 'x'), "application/octet-stream");
    });
    s.Get("/over", [](const auto&, auto& res) {
      res.set_content(std::string(kCap + 1, 'x'), "application/octet-stream");
    });
    s.Get("/exact-chunked", [](const auto&, auto& res) { chunked(res, kCap); });
    s.Get("/over-chunked", [](const auto&, auto& res) { chunked(res, kCap + 1); });
    // Declares 600,000 bytes but never sends one. A client that waited for the body would end with
    // a different message than the one expected.
    s.Get("/declared-large", [this](const auto&, auto& res) {
      res.set_content_provider(kCap * 600, "application/octet-stream",
                               [this](size_t, size_t, httplib::DataSink&) { return stall(); });
    });
    s.Get("/stalled-body", [this](const auto&, auto& res) {
      res.set_content_provider(10, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 // The first call sends five of the ten declared bytes; the next
                                 // has a non-zero offset and stalls, leaving the body incomplete.
                                 if (offset == 0) sink.write("12345", 5);
                                 return offset == 0 || stall();
                               });
    });
    // Headers late, then a body of one byte every 50 ms: each phase alone stays below the time
    // limit, both together do not.
    s.Get("/late-and-trickling", [this](const auto&, auto& res) {
      // Holds the headers back for about 800 ms, 80 waits of 10 ms, unless the test is already
      // over.
      for (int i = 0; i < 80 && !released_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content_provider(kCap, "application/octet-stream",
                               [this](size_t, size_t, httplib::DataSink& sink) {
                                 if (released_) return false;
                                 std::this_thread::sleep_for(50ms);
                                 // At one byte per 50 ms the 1000-byte body would need some 50
                                 // seconds, so the client's time limit has to end it.
                                 return sink.write("z", 1);
                               });
    });
    s.Get("/headers", [](const httplib::Request& req, auto& res) {
      std::string names;
      for (const auto& [name, value] : req.headers) {
        if (name.starts_with("REMOTE_") || name.starts_with("LOCAL_")) continue;  // httplib's own
        // Echoes the request headers as name=value lines, so that a test can compare the complete
        // set and notice an extra one.
        names += name + "=" + value + "\n";
      }
      res.set_content(names, "text/plain");
    });
    server_.start();
  }
  // Runs before the fixture's members are destroyed, so waiting handlers can finish soon instead
  // of sitting out their full delay.
  void TearDown() override { released_ = true; }

  static void chunked(httplib::Response& res, std::size_t size) {
    res.set_chunked_content_provider(
        "application/octet-stream", [size](size_t offset, httplib::DataSink& sink) {
          // Pieces hold at most 300 bytes: a size of 1000 goes out as 300, 300, 300 and 100, and
          // 1001 ends with 101. No total is declared, so the client has to count.
          if (offset >= size) {
            sink.done();
            return true;
          }
          const std::string part(std::min<size_t>(300, size - offset), 'y');
          return sink.write(part.data(), part.size());
        });
  }

  bool stall() {
    // Polls for about ten seconds at most, so a handler cannot hang for good; the false result
    // then tells httplib to give up on the response.
    for (int i = 0; i < 1000 && !released_; ++i) std::this_thread::sleep_for(10ms);
    return false;
  }

  LoopbackServer server_;
  // Atomic because the test thread writes it while handlers read it from other threads.
  std::atomic<bool> released_ = false;
};

TEST_F(HttpTest, AnswersEachResponseByItsBounds) {
  struct Case {
    const char* description;
    const char* path;
    std::string body;  // empty when `error` is set
    std::string error;
    // Overridden only by the stalled body, which has to run into its time limit and would
    // otherwise take five seconds.
    std::chrono::milliseconds timeout = 5000ms;
  } cases[] = {
      {"a small body", "/ok", "hello", ""},
      {"no content", "/empty", "", ""},
      {"not found", "/missing", "", "bad status"},
      {"a redirect is not followed", "/moved", "", "bad status"},
      {"exactly the cap", "/exact", std::string(kCap, 'x'), ""},
      {"one byte over the cap, declared", "/over", "", "declared too large"},
      {"exactly the cap, chunked", "/exact-chunked", std::string(kCap, 'y'), ""},
      {"one byte over the cap, chunked", "/over-chunked", "", "body too large"},
      {"a declared length over the cap is refused before the body", "/declared-large", "",
       "declared too large"},
      {"a body that stops arriving", "/stalled-body", "", "read failed", 300ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto request = request_for(server_.url(c.path));
    request.timeout = c.timeout;
    auto result = get(request, kMessages);
    // An empty error marks a success, which is how the 204 case can expect an empty body and still
    // differ from a refusal.
    if (c.error.empty()) {
      ASSERT_TRUE(result.ok()) << result.error();
      EXPECT_EQ(*result, c.body);
    } else {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), c.error);
    }
  }
}

TEST_F(HttpTest, TheTimeLimitCoversTheWholeTransfer) {
  auto request = request_for(server_.url("/late-and-trickling"));
  // The headers take about 800 ms, which leaves roughly 200 ms for the body. A limit restarted for
  // the body would end near 1800 ms, beyond the upper bound checked below.
  request.timeout = 1000ms;
  const auto started = std::chrono::steady_clock::now();
  auto result = get(request, kMessages);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  ASSERT_FALSE(result.ok());
  // This message also proves that the headers arrived in time; otherwise it would be "no
  // response".
  EXPECT_EQ(result.error(), "read failed");
  EXPECT_GE(elapsed, 900ms);  // libcurl's clock is coarser than ours
  EXPECT_LT(elapsed, 1500ms) << "the time limit was applied per phase";
}

TEST_F(HttpTest, SendsOnlyHostAcceptAndTheCallersHeaders) {
  const std::string host = "Host=127.0.0.1:" + std::to_string(server_.port()) + "\n";

  auto plain = get(request_for(server_.url("/headers")), kMessages);
  ASSERT_TRUE(plain.ok()) << plain.error();
  // The whole echo is compared, so an added User-Agent or cookie line would fail the test.
  EXPECT_EQ(*plain, "Accept=*/*\n" + host);

  auto request = request_for(server_.url("/headers"));
  // A caller's Accept line replaces libcurl's default one, so a single Accept is expected.
  request.headers = {"Accept: application/json"};
  auto with_accept = get(request, kMessages);
  ASSERT_TRUE(with_accept.ok()) << with_accept.error();
  EXPECT_EQ(*with_accept, "Accept=application/json\n" + host);
}

TEST(HttpFailureTest, NoResponseForUnreachableOrForeignAddresses) {
  // A listening socket that is never accepted: the connection opens and no answer ever comes.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still zero here, so the system picks a free one; getsockname reads it back for the
  // URL.
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
  // The kernel completes connections for a listening socket by itself, so the client connects and
  // then waits in vain.
  ASSERT_EQ(listen(silent, 4), 0);
  ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string silent_url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

  // A port that was free a moment ago refuses the connection.
  int closed_port = 0;
  {
    // The server is destroyed at the end of this block, which leaves a port number with no
    // listener behind.
    LoopbackServer probe;
    probe.start();
    closed_port = probe.port();
  }

  struct Case {
    const char* description;
    std::string url;
  } cases[] = {
      {"a server that never answers", silent_url + "/favicon.ico"},
      {"a refused connection", "http://127.0.0.1:" + std::to_string(closed_port) + "/"},
      {"a file address", "file:///etc/hostname"},
      {"an ftp address", "ftp://127.0.0.1/icon.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto request = request_for(c.url);
    request.timeout = 300ms;
    auto result = get(request, kMessages);
    ASSERT_FALSE(result.ok());
    // The file and ftp addresses are refused by the protocol list before any header is seen, so
    // they share the message of a failed connection.
    EXPECT_EQ(result.error(), "no response");
  }
  close(silent);
}

TEST(HttpsTest, TrustsTheGivenAuthoritiesOnly) {
  testing::TempFolder folder;
  const std::string certificate = (folder / "cert.pem").string();
  const std::string key = (folder / "key.pem").string();
  // Makes a self-signed certificate, which can therefore serve as its own authority. The subject
  // alternative name must carry the IP address, because the client checks it against the host in
  // the URL.
  auto made =
      process::run("/usr/bin/openssl",
                   {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                    "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
  ASSERT_TRUE(made.ok() && made->status.success()) << (made.ok() ? made->standard_error : "");

  LoopbackServer server(certificate, key);
  server.server().Get("/ok",
                      [](const auto&, auto& res) { res.set_content("secure", "text/plain"); });
  server.start();

  auto request = request_for(server.url("/ok", "https"));
  request.ca_file = certificate;
  auto trusted = get(request, kMessages);
  ASSERT_TRUE(trusted.ok()) << trusted.error();
  EXPECT_EQ(*trusted, "secure");

  request.ca_file.clear();  // the system's authorities do not know the test's certificate
  auto untrusted = get(request, kMessages);
  ASSERT_FALSE(untrusted.ok());
  // The TLS handshake fails before any header arrives, hence the same message as for an
  // unreachable server.
  EXPECT_EQ(untrusted.error(), "no response");
}

}  // namespace
}  // namespace quillmar::http
