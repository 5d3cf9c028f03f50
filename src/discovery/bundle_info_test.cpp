/*
 * Checks parsing from memory, reading from a bundle folder and deriving the executable's path.
 * Property lists are given as XML text or built with libplist, so no sample files are needed. The
 * refusal tests compare exact messages, which shows which check turned the input away.
 */
#include "discovery/bundle_info.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <fstream>

#include "support/testing/temp_folder.h"

namespace quillmar::discovery {
namespace {

// The display name is an integer on purpose, to give a key that is present without being a string.
constexpr const char* kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.Editor</string>
  <key>CFBundleName</key><string>Editor</string>
  <key>CFBundleExecutable</key><string>editor</string>
  <key>CFBundleDisplayName</key><integer>7</integer>
</dict></plist>)";

// Builds its bytes with libplist's own writer. plist_to_bin allocates the buffer, so it is copied
// into a string and then freed apart from the tree.
std::string binary_plist() {
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "CFBundleIdentifier", plist_new_string("com.example.Binary"));
  plist_dict_set_item(root, "CFBundleExecutable", plist_new_string("run"));
  char* data = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &data, &length);
  std::string bytes(data, length);
  std::free(data);
  plist_free(root);
  return bytes;
}

TEST(BundleInfoTest, ReadsXmlAndBinaryPropertyLists) {
  const auto xml = parse_bundle_info(kXml);
  ASSERT_TRUE(xml.ok()) << xml.error();
  EXPECT_EQ(xml->identifier, "com.example.Editor");
  EXPECT_EQ(xml->name, (StringKey{true, "Editor"}));
  EXPECT_EQ(xml->executable, "editor");
  EXPECT_EQ(xml->display_name, (StringKey{true, std::nullopt}));  // not a string

  const auto binary = parse_bundle_info(binary_plist());
  ASSERT_TRUE(binary.ok()) << binary.error();
  EXPECT_EQ(binary->identifier, "com.example.Binary");
  EXPECT_EQ(binary->executable, "run");
  // A default StringKey has `present` false, unlike the display name above, which is present
  // without text.
  EXPECT_EQ(binary->name, StringKey{});  // absent
}

// The first three inputs fail in or after the parser, while the last is one byte over the limit
// and is refused before it, hence the different message.
TEST(BundleInfoTest, RefusesWhatIsNotAnInfoPlist) {
  struct Case {
    const char* description;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "Info.plist is not a readable property list"},
      {"garbage", "not a plist", "Info.plist is not a readable property list"},
      {"an array, not a dictionary", "<plist><array/></plist>",
       "Info.plist is not a readable property list"},
      {"over 1 MiB", std::string(kMaxInfoPlistBytes + 1, ' '), "Info.plist is too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto info = parse_bundle_info(c.bytes);
    // Stops before error() is read from a result that succeeded.
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.error(), c.message);
  }
}

TEST(BundleInfoTest, ReadsTheFileInsideTheBundleAndRefusesLargeOnesUnread) {
  testing::TempFolder temp;
  const auto bundle = temp / "Editor.app";
  // The bundle folder does not exist yet, so this covers a missing folder as well as a missing
  // file.
  EXPECT_EQ(read_bundle_info(bundle).error(), "Info.plist is missing");
  std::filesystem::create_directories(bundle / "Contents");
  std::ofstream(bundle / "Contents" / "Info.plist") << kXml;
  EXPECT_EQ(read_bundle_info(bundle)->identifier, "com.example.Editor");
  // Growing the file keeps the valid XML at its start, so only the size can be the reason for the
  // refusal.
  std::filesystem::resize_file(bundle / "Contents" / "Info.plist", kMaxInfoPlistBytes + 1);
  EXPECT_EQ(read_bundle_info(bundle).error(), "Info.plist is too large");
}

// Nothing here exists on disk, since the path is worked out from the name alone.
// "../../../../bin/sh" is refused for its slashes, while ".." has none and needs its own check.
TEST(BundleInfoTest, TakesOnlyAPlainFileNameAsTheExecutable) {
  const std::filesystem::path bundle = "/Apps/Editor.app";
  struct Case {
    const char* description;
    std::optional<std::string> executable;
    std::optional<std::filesystem::path> path;
  } cases[] = {
      {"plain name", "editor", "/Apps/Editor.app/Contents/MacOS/editor"},
      {"absent", std::nullopt, std::nullopt},
      {"empty", "", std::nullopt},
      {"parent folder", "..", std::nullopt},
      {"leads outside the bundle", "../../../../bin/sh", std::nullopt},
      {"absolute", "/bin/sh", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    BundleInfo info;
    // The other fields stay at their defaults, as only the executable's name affects the path.
    info.executable = c.executable;
    EXPECT_EQ(bundle_executable(bundle, info), c.path);
  }
}

}  // namespace
}  // namespace quillmar::discovery
