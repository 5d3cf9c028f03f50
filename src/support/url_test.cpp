// Runs the web-platform-tests URL vectors against Url. Every case must agree with the browsers'
// expected result, except those named in url_test_exceptions.txt, each with its reason; an
// exception that starts to agree fails the test too, so the list cannot go stale.
#include "support/url.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "support/json.h"

namespace quillmar {
namespace {

using CaseKey = std::pair<std::string, std::string>;  // input, base ("null" when none)

Json read_json_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  auto parsed = json::parse(text.str());
  EXPECT_TRUE(parsed.ok()) << path;
  return parsed.ok() ? *parsed : Json();
}

// Each line of the exception file is a JSON array [input, base or null, reason].
std::map<CaseKey, std::string> read_exceptions() {
  std::ifstream file(QUILLMAR_SOURCE_DIR "/src/support/url_test_exceptions.txt");
  std::map<CaseKey, std::string> exceptions;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto entry = json::parse(line);
    EXPECT_TRUE(entry.ok() && entry->is_array() && entry->size() == 3) << line;
    if (!entry.ok() || !entry->is_array() || entry->size() != 3) continue;
    const Json& base = (*entry)[1];
    exceptions[{(*entry)[0].get<std::string>(),
                base.is_null() ? "null" : base.get<std::string>()}] =
        (*entry)[2].get<std::string>();
  }
  return exceptions;
}

std::string prefixed(const char* prefix, const std::optional<std::string>& part) {
  return part && !part->empty() ? prefix + *part : "";
}

// Compares one vector with the parser's answer; returns the differences, empty when it agrees.
std::string compare(const Json& test) {
  const std::string input = test["input"].get<std::string>();
  std::optional<Url> base;
  if (!test["base"].is_null()) {
    auto parsed_base = Url::parse(test["base"].get<std::string>());
    if (!parsed_base) return "base does not parse";
    base = std::move(*parsed_base);
  }
  auto url = Url::parse(input, base ? &*base : nullptr);
  const bool expect_failure = test.value("failure", false);
  if (!url) return expect_failure ? "" : "fails to parse, expected " + test["href"].dump();
  if (expect_failure) return "parses as " + url->href() + ", expected failure";

  const std::string port = url->port() ? std::to_string(*url->port()) : "";
  const std::pair<const char*, std::string> fields[] = {
      {"href", url->href()},
      {"protocol", url->scheme() + ":"},
      {"username", url->username()},
      {"password", url->password()},
      {"host", url->host() + (port.empty() ? "" : ":" + port)},
      {"hostname", url->host()},
      {"port", port},
      {"pathname", url->path()},
      {"search", prefixed("?", url->query())},
      {"hash", prefixed("#", url->fragment())},
      {"origin", url->origin()},
  };
  std::string differences;
  for (const auto& [key, actual] : fields) {
    if (!test.contains(key)) continue;
    const std::string expected = test[key].get<std::string>();
    if (actual != expected)
      differences += std::string(key) + ": " + actual + " != " + expected + "; ";
  }
  return differences;
}

TEST(UrlTest, AgreesWithWebPlatformTests) {
  const Json tests = read_json_file(QUILLMAR_SOURCE_DIR "/tests/data/url/urltestdata.json");
  ASSERT_TRUE(tests.is_array());
  auto exceptions = read_exceptions();
  int cases = 0;
  for (const Json& test : tests) {
    if (!test.is_object()) continue;  // a comment
    ++cases;
    const std::string input = test["input"].get<std::string>();
    const CaseKey key{input, test["base"].is_null() ? "null" : test["base"].get<std::string>()};
    const std::string differences = compare(test);
    const auto exception = exceptions.find(key);
    if (exception != exceptions.end()) {
      EXPECT_FALSE(differences.empty())
          << "listed as an exception but agrees now: " << Json(input).dump();
      exceptions.erase(exception);
      continue;
    }
    EXPECT_TRUE(differences.empty())
        << Json(input).dump() << " against " << test["base"].dump() << ": " << differences;
  }
  EXPECT_EQ(cases, 866);
  for (const auto& [key, reason] : exceptions) {
    ADD_FAILURE() << "exception matches no vector: " << Json(key.first).dump();
  }
}

TEST(UrlTest, ExposesTheParts) {
  auto url = Url::parse("HTTPS://User:Pa%20ss@EXAMPLE.com:8443/a/./b/../c?q=1#frag");
  ASSERT_TRUE(url.ok());
  EXPECT_EQ(url->scheme(), "https");
  EXPECT_TRUE(url->is_special());
  EXPECT_EQ(url->username(), "User");
  EXPECT_EQ(url->password(), "Pa%20ss");
  EXPECT_EQ(url->host(), "example.com");
  EXPECT_EQ(url->port(), 8443);
  EXPECT_EQ(url->path(), "/a/c");
  EXPECT_EQ(url->query(), "q=1");
  EXPECT_EQ(url->fragment(), "frag");
  EXPECT_EQ(url->origin(), "https://example.com:8443");
  EXPECT_EQ(url->href(), "https://User:Pa%20ss@example.com:8443/a/c?q=1#frag");

  auto file = Url::parse("file:///tmp/a%20b");
  ASSERT_TRUE(file.ok());
  EXPECT_TRUE(file->has_host());
  EXPECT_EQ(file->host(), "");
  EXPECT_EQ(file->path(), "/tmp/a%20b");

  auto mail = Url::parse("mailto:someone@example.com");
  ASSERT_TRUE(mail.ok());
  EXPECT_FALSE(mail->has_host());
  EXPECT_TRUE(mail->has_opaque_path());
}

TEST(UrlTest, RefusesWhatTheStandardRefuses) {
  struct Case {
    const char* description;
    const char* input;
  } cases[] = {
      {"no scheme and no base", "example.com"},
      {"port out of range", "http://example.com:65536/"},
      {"empty host", "https:///"},
      {"forbidden host code point", "http://exa mple.com/"},
      {"bad IPv4", "http://1.2.3.256/"},
      {"bad IPv6", "http://[::1::]/"},
      {"invalid punycode", "http://xn--/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto url = Url::parse(c.input);
    ASSERT_FALSE(url.ok());
    EXPECT_EQ(url.error(), "Invalid URL");
  }
}

TEST(UrlTest, PercentDecodesOnlyCompleteEscapes) {
  struct Case {
    const char* description;
    std::string_view input;
    std::string decoded;
  } cases[] = {
      {"an escape in either case", "/a%20b%2fc%2Fd", "/a b/c/d"},
      {"a byte that is not UTF-8 on its own", "%C3%a9%FF", "\xC3\xA9\xFF"},
      {"an escape at the very end", "x%41", "xA"},
      {"a short escape at the end", "x%4", "x%4"},
      {"a lone percent sign", "100%", "100%"},
      {"digits that are not hexadecimal", "%G1%1G", "%G1%1G"},
      {"an escaped percent sign is decoded once", "%2541", "%41"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(percent_decode(c.input), c.decoded);
  }
}

}  // namespace
}  // namespace quillmar
