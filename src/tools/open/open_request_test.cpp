#include "tools/open/open_request.h"

#include <gtest/gtest.h>

namespace quillmar::tools {
namespace {

using Kind = OpenRequest::Kind;

TEST(OpenRequestTest, ReadsTheFormsTheLaunchUses) {
  struct Case {
    const char* description;
    std::vector<std::string> arguments;
    Kind kind;
    std::string application;
    std::optional<std::string> target;
  } cases[] = {
      {"URL", {"https://example.com/"}, Kind::kTarget, "", "https://example.com/"},
      {"path", {"/Applications/Safari.app"}, Kind::kTarget, "", "/Applications/Safari.app"},
      {"name", {"-a", "Terminal"}, Kind::kApplicationName, "Terminal", std::nullopt},
      {"name with a path",
       {"-a", "Finder", "/home/me/Projects"},
       Kind::kApplicationName,
       "Finder",
       "/home/me/Projects"},
      {"bundle ID", {"-b", "com.apple.Safari"}, Kind::kBundleId, "com.apple.Safari", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto request = parse_open_arguments(c.arguments);
    ASSERT_TRUE(request.ok()) << request.error();
    EXPECT_EQ(request->kind, c.kind);
    EXPECT_EQ(request->application, c.application);
    EXPECT_EQ(request->target, c.target);
  }
}

TEST(OpenRequestTest, RefusesOtherFormsWithTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},          {"-a"},     {"-a", ""}, {"-b"},          {"-a", "X", "/p", "extra"},
      {"-x", "y"}, {"--help"}, {""},       {"/one", "/two"}};
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const auto request = parse_open_arguments(arguments);
    ASSERT_FALSE(request.ok());
    EXPECT_EQ(request.error(), kOpenUsage);
  }
}

TEST(OpenRequestTest, TellsUrlsFromPaths) {
  for (const char* url :
       {"https://example.com", "mailto:me@example.com", "x-scheme+1.a:b", "file:///tmp"}) {
    EXPECT_TRUE(is_url(url)) << url;
  }
  for (const char* path :
       {"/tmp/a:b", "relative/path", "Projects", ":x", "1http://x", "a b:c", ""}) {
    EXPECT_FALSE(is_url(path)) << path;
  }
}

}  // namespace
}  // namespace quillmar::tools
