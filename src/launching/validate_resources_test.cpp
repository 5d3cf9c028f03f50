#include "launching/validate_resources.h"

#include <gtest/gtest.h>

#include "folder_selection/testing/scoped_environment.h"

namespace quillmar::launching {
namespace {

using folder_selection::testing::ScopedEnvironment;
using workspace_access::Application;
using workspace_access::Folder;
using workspace_access::Website;

struct Resources {
  std::vector<Application> applications;
  std::vector<Website> websites;
  std::vector<Folder> folders;
};

std::string outcome(const Resources& resources, bool empty_allowed = true) {
  const Status status = validate_resources(resources.applications, resources.websites,
                                           resources.folders, empty_allowed);
  return status.ok() ? "ok" : status.error();
}

Application app(std::string name, std::optional<std::string> bundle_id = std::nullopt,
                std::optional<std::string> path = std::nullopt) {
  return Application{std::move(name), std::move(bundle_id), std::move(path)};
}
Folder folder(std::string path, std::optional<std::string> bookmark = std::nullopt) {
  return Folder{std::move(path), std::move(bookmark), false};
}

constexpr char kCredentials[] = "Only HTTP/HTTPS URLs without credentials are supported";

class ValidateResourcesTest : public ::testing::Test {
 protected:
  ValidateResourcesTest() { environment_.set("HOME", "/Users/me"); }
  ScopedEnvironment environment_;
};

TEST_F(ValidateResourcesTest, LimitsCountsBeforeLookingAtEntries) {
  const Resources thirty_each{std::vector<Application>(30, app("Safari")),
                              std::vector<Website>(30, Website{"https://example.com"}),
                              std::vector<Folder>(30, folder("/Users/me"))};
  EXPECT_EQ(outcome(thirty_each, false), "ok");
  const Resources too_many{{app("-bad")}, std::vector<Website>(31, Website{"nonsense"}), {}};
  EXPECT_EQ(outcome(too_many), "Use at most 30 resources of each kind");
  EXPECT_EQ(outcome({{}, {}, std::vector<Folder>(31, folder("x"))}),
            "Use at most 30 resources of each kind");
}

TEST_F(ValidateResourcesTest, RefusesNothingToLaunchOnlyWhenAsked) {
  EXPECT_EQ(outcome({}, true), "ok");
  EXPECT_EQ(outcome({}, false), "Add a resource before launching");
}

TEST_F(ValidateResourcesTest, ChecksApplications) {
  struct Case {
    const char* description;
    Application application;
    const char* expected;
  } cases[] = {
      {"plain", app("Safari", "com.apple.Safari", "/Applications/Safari.app"), "ok"},
      {"null bundle ID is not checked", app("Safari", std::nullopt), "ok"},
      {"leading hyphen", app("-a"), "Invalid application name"},
      {"slash", app("Safari/2"), "Invalid application name"},
      {"blank", app(" \t"), "Invalid application name"},
      {"control character", app("Saf\u0085ari"), "Invalid application name"},
      {"100 bytes", app(std::string(100, 'a')), "ok"},
      {"101 bytes", app(std::string(101, 'a')), "Invalid application name"},
      {"40 characters of 3 bytes", app([] {
         std::string name;
         for (int i = 0; i < 40; ++i) name += "\u20ac";
         return name;
       }()),
       "Invalid application name"},
      {"bundle ID without a dot", app("Safari", "Safari"), "Invalid application bundle ID"},
      {"bundle ID with punctuation", app("Safari", "com.apple.Safari!"),
       "Invalid application bundle ID"},
      {"bundle ID outside ASCII", app("Safari", "com.\u00e4pple.Safari"),
       "Invalid application bundle ID"},
      {"bundle ID of 256 bytes", app("Safari", "a." + std::string(254, 'b')),
       "Invalid application bundle ID"},
      {"blank bundle ID", app("Safari", " "), "Invalid application bundle ID"},
      {"trailing slash", app("Safari", std::nullopt, "/Applications/Safari.app/"), "ok"},
      {"desktop entry", app("Firefox", std::nullopt, "/usr/share/applications/firefox.desktop"),
       "ok"},
      {"relative path", app("Safari", std::nullopt, "Applications/Safari.app"),
       "Invalid application bundle path."},
      {"upper-case extension", app("Safari", std::nullopt, "/Applications/Safari.APP"),
       "Invalid application bundle path."},
      {"no extension", app("Safari", std::nullopt, "/Applications/Safari"),
       "Invalid application bundle path."},
      {"nothing before the dot", app("Safari", std::nullopt, "/Applications/.app"),
       "Invalid application bundle path."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(outcome({{c.application}, {}, {}}), c.expected);
  }
}

TEST_F(ValidateResourcesTest, ReportsALaterNameBeforeAnEarlierPath) {
  const Resources resources{{app("Safari", std::nullopt, "relative.app"), app("-later")}, {}, {}};
  EXPECT_EQ(outcome(resources), "Invalid application name");
  const Resources bundle{
      {app("Safari", std::nullopt, "relative.app"), app("Mail", "Mail")}, {}, {}};
  EXPECT_EQ(outcome(bundle), "Invalid application bundle ID");
}

TEST_F(ValidateResourcesTest, ChecksWebsites) {
  const std::string prefix = "https://example.com/";
  struct Case {
    const char* description;
    std::string url;
    const char* expected;
  } cases[] = {
      {"https with host", "https://example.com/path?q#f", "ok"},
      {"http with port", "http://localhost:8080", "ok"},
      {"8,192 bytes", prefix + std::string(8192 - prefix.size(), 'a'), "ok"},
      {"8,193 bytes", prefix + std::string(8193 - prefix.size(), 'a'), kCredentials},
      {"ftp", "ftp://example.com/file", kCredentials},
      {"user and password", "https://user:secret@example.com/", kCredentials},
      {"user only", "https://user@example.com/", kCredentials},
      {"mailto", "mailto:me@example.com", kCredentials},
      {"line feed the parser would drop", "https://example.com/a\nb", kCredentials},
      {"bare host name", "example.com", "Invalid website URL"},
      {"bad port", "https://example.com:99999/", "Invalid website URL"},
      {"empty", "", "Invalid website URL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(outcome({{}, {Website{c.url}}, {}}), c.expected);
  }
}

TEST_F(ValidateResourcesTest, ChecksFolders) {
  struct Case {
    const char* description;
    Folder folder;
    const char* expected;
  } cases[] = {
      {"absolute", folder("/Users/me/Projects"), "ok"},
      {"home prefix", folder("~/Projects"), "ok"},
      {"dotted name", folder("/Users/me/..hidden"), "ok"},
      {"parent component", folder("/Users/me/../other"), "Invalid folder path"},
      {"blank", folder("  "), "Invalid folder path"},
      {"control character", folder("/Users/me/a\tb"), "Invalid folder path"},
      {"4,097 bytes", folder("/" + std::string(4096, 'a')), "Invalid folder path"},
      {"lone tilde", folder("~"), "Folder paths must be absolute or start with ~/"},
      {"relative", folder("Projects"), "Folder paths must be absolute or start with ~/"},
      {"bookmark of 131,072 bytes", folder("/Users/me", std::string(131072, 'A')), "ok"},
      {"bookmark of 131,073 bytes before the path", folder("relative", std::string(131073, 'A')),
       "Invalid folder bookmark"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(outcome({{}, {}, {c.folder}}), c.expected);
  }
}

TEST_F(ValidateResourcesTest, ExpandsHomeOnlyWhenItIsUsable) {
  environment_.unset("HOME");
  EXPECT_EQ(outcome({{}, {}, {folder("~/Projects")}}), "Home directory is unavailable");
  EXPECT_EQ(outcome({{}, {}, {folder("/Users/me")}}), "ok");
  environment_.set("HOME", "");
  EXPECT_EQ(outcome({{}, {}, {folder("~/Projects")}}),
            "Folder paths must be absolute or start with ~/");
  environment_.set("HOME", "/home/\xff");
  EXPECT_EQ(outcome({{}, {}, {folder("~/Projects")}}), "Home directory is unavailable");
}

TEST_F(ValidateResourcesTest, ChecksArgumentsNamingTheApplication) {
  const auto with_arguments = [](std::vector<std::string> arguments) {
    Application application = app("Editor");
    application.arguments = std::move(arguments);
    return application;
  };
  struct Case {
    const char* description;
    Application application;
    std::string expected;
  } cases[] = {
      {"shell-like text stays as it is",
       with_arguments({"-x", "a b", "\"q\"", "%u", "$(touch x);", "tab\there", ""}), "ok"},
      {"64 arguments", with_arguments(std::vector<std::string>(64, "a")), "ok"},
      {"65 arguments", with_arguments(std::vector<std::string>(65, "a")),
       "Use at most 64 arguments for Editor"},
      {"4,096 bytes", with_arguments({std::string(4096, 'a')}), "ok"},
      {"4,097 bytes", with_arguments({std::string(4097, 'a')}),
       "An argument for Editor is longer than 4096 bytes"},
      {"NUL", with_arguments({std::string("a\0b", 3)}),
       "An argument for Editor contains a control character"},
      {"line feed", with_arguments({"a\nb"}),
       "An argument for Editor contains a control character"},
      {"C1 control", with_arguments({"a\u0085b"}),
       "An argument for Editor contains a control character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(outcome({{c.application}, {}, {}}), c.expected);
  }
  // Arguments come after every name and path.
  EXPECT_EQ(outcome({{with_arguments(std::vector<std::string>(65, "a")), app("-x")}, {}, {}}),
            "Invalid application name");
}

TEST_F(ValidateResourcesTest, ChecksOpenWithNamingTheEntry) {
  using workspace_access::OpenWith;
  struct Case {
    const char* description;
    OpenWith open_with;
    bool valid;
  } cases[] = {
      {"desktop entry",
       {"Code", "/usr/share/applications/code.desktop", "com.visualstudio.code"},
       true},
      {"bundle", {"Code", "/Applications/Code.app", std::nullopt}, true},
      {"relative path", {"Code", "code.desktop", std::nullopt}, false},
      {"not an application", {"Code", "/usr/bin/code", std::nullopt}, false},
      {"name with a leading hyphen", {"-Code", "/a/code.desktop", std::nullopt}, false},
      {"blank name", {" ", "/a/code.desktop", std::nullopt}, false},
      {"bad bundle ID", {"Code", "/a/code.desktop", "code"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    Folder chosen_folder = folder("/Users/me/Projects");
    chosen_folder.open_with = c.open_with;
    EXPECT_EQ(outcome({{}, {}, {chosen_folder}}),
              c.valid ? "ok" : "Invalid Open With application for /Users/me/Projects");
    const Website website{"https://example.com/", c.open_with};
    EXPECT_EQ(outcome({{}, {website}, {}}),
              c.valid ? "ok" : "Invalid Open With application for https://example.com/");
  }
}

TEST_F(ValidateResourcesTest, ChecksKindsInOrder) {
  // Each kind's problem hides the problems of the kinds after it.
  const Resources resources{{app("-x")}, {Website{"ftp://x"}}, {folder("rel")}};
  EXPECT_EQ(outcome(resources), "Invalid application name");
  EXPECT_EQ(outcome({{}, resources.websites, resources.folders}), kCredentials);
  EXPECT_EQ(outcome({{}, {}, resources.folders}), "Folder paths must be absolute or start with ~/");
}

}  // namespace
}  // namespace quillmar::launching
