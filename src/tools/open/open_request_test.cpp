/*
 * Runs tables of argument lists through parse_open_arguments, and single strings through is_url.
 * Accepted lists are compared field by field with the expected OpenRequest, while refused ones
 * must give exactly kOpenUsage. A row names itself through SCOPED_TRACE, so a failure inside a
 * loop can be traced to its input.
 */
#include "tools/open/open_request.h"

#include <gtest/gtest.h>

namespace quillmar::tools {
namespace {

using Kind = OpenRequest::Kind;

TEST(OpenRequestTest, ReadsTheFormsTheLaunchUses) {
  using Strings = std::vector<std::string>;
  struct Case {
    const char* description;
    Strings arguments;
    // The same path can mean two things: alone, "/Applications/Safari.app" is a target, but
    // "/apps/e.desktop" followed by "--args" and a word is the application. An "-a" value is a
    // name in "Terminal" and a path in "/apps/b.desktop".
    Kind kind;
    std::string application;
    // After the application, words are targets even when they look like options, as "-x" is in the
    // row with several targets.
    Strings targets;
    // What follows the first "--args", word for word: "--args -a x --args" and an empty word give
    // four arguments, the second "--args" and the empty one included.
    Strings program_arguments;
  } cases[] = {
      {"URL", {"https://example.com/"}, Kind::kTarget, "", {"https://example.com/"}, {}},
      {"path", {"/Applications/Safari.app"}, Kind::kTarget, "", {"/Applications/Safari.app"}, {}},
      {"name", {"-a", "Terminal"}, Kind::kApplicationName, "Terminal", {}, {}},
      {"name with a path",
       {"-a", "Finder", "/home/me/Projects"},
       Kind::kApplicationName,
       "Finder",
       {"/home/me/Projects"},
       {}},
      {"bundle ID", {"-b", "com.apple.Safari"}, Kind::kBundleId, "com.apple.Safari", {}, {}},
      {"application path with several targets",
       {"-a", "/apps/b.desktop", "https://a/", "/p", "-x"},
       Kind::kApplicationPath,
       "/apps/b.desktop",
       {"https://a/", "/p", "-x"},
       {}},
      {"application path with arguments, options among them",
       {"/apps/e.desktop", "--args", "-a", "x", "--args", ""},
       Kind::kApplicationPath,
       "/apps/e.desktop",
       {},
       {"-a", "x", "--args", ""}},
      {"bundle ID with arguments",
       {"-b", "org.example.E", "--args", "-b"},
       Kind::kBundleId,
       "org.example.E",
       {},
       {"-b"}},
      {"name with arguments", {"-a", "E", "--args", "%u"}, Kind::kApplicationName, "E", {}, {"%u"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto request = parse_open_arguments(c.arguments);
    // Stops the test here on a refusal, because the lines below read the request's value.
    ASSERT_TRUE(request.ok()) << request.error();
    EXPECT_EQ(request->kind, c.kind);
    EXPECT_EQ(request->application, c.application);
    EXPECT_EQ(request->targets, c.targets);
    EXPECT_EQ(request->arguments, c.program_arguments);
  }
}

TEST(OpenRequestTest, RefusesOtherFormsWithTheUsage) {
  // An empty word is refused as an option's value or as a target, and "--args" needs both an
  // application before it and a word after it.
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"-a"},
                                                       {"-a", ""},
                                                       {"-b"},
                                                       {"-x", "y"},
                                                       {"--help"},
                                                       {""},
                                                       {"/one", "/two"},
                                                       {"/a.desktop", "--args"},
                                                       {"-a", "X", "--args"},
                                                       {"-a", "X", "/p", ""},
                                                       {"--args", "x"},
                                                       {"/a.desktop", "-x", "--args", "y"}};
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const auto request = parse_open_arguments(arguments);
    ASSERT_FALSE(request.ok());
    EXPECT_EQ(request.error(), kOpenUsage);
  }
}

TEST(OpenRequestTest, TellsUrlsFromPaths) {
  // A scheme needs no "//" after its colon, and may hold digits, "+", "-" and "." after its first
  // letter.
  for (const char* url :
       {"https://example.com", "mailto:me@example.com", "x-scheme+1.a:b", "file:///tmp"}) {
    EXPECT_TRUE(is_url(url)) << url;
  }
  // In turn: a slash before the colon, no colon at all (twice), an empty scheme, a leading digit,
  // a space in the scheme, and empty text.
  for (const char* path :
       {"/tmp/a:b", "relative/path", "Projects", ":x", "1http://x", "a b:c", ""}) {
    EXPECT_FALSE(is_url(path)) << path;
  }
}

}  // namespace
}  // namespace quillmar::tools
