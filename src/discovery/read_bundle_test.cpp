/*
 * Checks read_bundle against real files that each test writes into a temporary folder of its own,
 * so nothing depends on the applications of the machine. Two tables cover the choice of name and
 * identifier, one for bundles with an XML Info.plist and one for desktop entries. The other tests
 * cover binary property lists, the list-valued desktop keys and locations that must give no
 * result. Where a table row expects an entry, its `id` and `path` are both the path handed to
 * read_bundle.
 */
#include "discovery/read_bundle.h"

#include <gtest/gtest.h>

#include "discovery/testing/fixture_tree.h"
#include "support/testing/temp_folder.h"

namespace quillmar::discovery {
namespace {

using testing::make_binary_bundle;
using testing::make_bundle;
using testing::make_desktop_entry;
using testing::string_value;

// A display name key that is present but is not a string ends the search: the name then comes from
// the file stem, and CFBundleName is not tried. Numeric.app therefore gives "Numeric" and not
// "Ignored".
TEST(ReadBundleTest, NamesBundlesByTheirInfoPlist) {
  quillmar::testing::TempFolder temp;
  struct Case {
    const char* description;
    std::string file;
    std::vector<std::pair<std::string, std::string>> keys;
    // nullopt means that read_bundle must give no result at all.
    std::optional<InstalledApplication> expected;  // id and path filled in below
  } cases[] = {
      {"display name first",
       "Shown.app",
       {{"CFBundleDisplayName", string_value("Shown Name")},
        {"CFBundleName", string_value("Plain")},
        {"CFBundleIdentifier", string_value("com.example.Shown")}},
       InstalledApplication{"", "Shown Name", "com.example.Shown", ""}},
      {"bundle name when the display name is absent",
       "Plain.app",
       {{"CFBundleName", string_value("Plain Name")}},
       InstalledApplication{"", "Plain Name", std::nullopt, ""}},
      {"a numeric display name falls back to the file stem, not to the bundle name",
       "Numeric.app",
       {{"CFBundleDisplayName", "<integer>7</integer>"}, {"CFBundleName", string_value("Ignored")}},
       InstalledApplication{"", "Numeric", std::nullopt, ""}},
      {"no name keys: the file stem",
       "Nameless.app",
       {{"CFBundleIdentifier", string_value("com.example.Nameless")}},
       InstalledApplication{"", "Nameless", "com.example.Nameless", ""}},
      {"an empty identifier is null",
       "Empty.app",
       {{"CFBundleName", string_value("Empty")}, {"CFBundleIdentifier", string_value("")}},
       InstalledApplication{"", "Empty", std::nullopt, ""}},
      {"an identifier that is not a string is null",
       "Number.app",
       {{"CFBundleIdentifier", "<integer>1</integer>"}},
       InstalledApplication{"", "Number", std::nullopt, ""}},
      {"a top level that is not a dictionary", "Array.app", {}, std::nullopt},
  };
  // Not const, because the loop completes `expected` with paths known only once the temporary
  // folder exists.
  for (auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto bundle = temp / c.file;
    make_bundle(bundle, c.keys);
    // Replaces the dictionary that make_bundle has just written with an array. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before read_bundle
    // opens the file.
    if (!c.expected) std::ofstream(bundle / "Contents" / "Info.plist") << "<plist><array/></plist>";
    if (c.expected) c.expected->id = c.expected->path = bundle.string();
    EXPECT_EQ(read_bundle(bundle), c.expected);
  }
}

// Binary property lists must give the same fields as XML ones.
TEST(ReadBundleTest, ReadsBinaryPropertyListsAndIgnoresBundlesWithoutOne) {
  quillmar::testing::TempFolder temp;
  const auto binary = temp / "Binary.app";
  make_binary_bundle(binary, {{"CFBundleName", "Binary Name"}, {"CFBundleIdentifier", "com.b.B"}});
  EXPECT_EQ(read_bundle(binary),
            (InstalledApplication{binary.string(), "Binary Name", "com.b.B", binary.string()}));

  // The folder exists but has no Contents/Info.plist, so its name alone does not make it an
  // application.
  std::filesystem::create_directories(temp / "Bare.app");
  EXPECT_EQ(read_bundle(temp / "Bare.app"), std::nullopt);
}

// An entry needs Type=Application and neither Hidden nor NoDisplay set to true; otherwise there is
// no result, even with a valid Name.
TEST(ReadBundleTest, ReadsVisibleApplicationDesktopEntriesOnly) {
  quillmar::testing::TempFolder temp;
  struct Case {
    const char* description;
    std::string file;
    std::string body;
    std::optional<std::string> name;  // none: no result
    // Taken from the file name, not from a key: org.example.Notes.desktop gives
    // "org.example.Notes", while notes.desktop has no dotted form and gives none.
    std::optional<std::string> bundle_id;
  } cases[] = {
      {"the unlocalized name and a reverse-DNS id", "org.example.Notes.desktop",
       "Type=Application\nName=Notes\nName[de]=Notizen\nExec=notes\n", "Notes",
       "org.example.Notes"},
      {"a known browser's short id", "firefox-esr.desktop",
       "Type=Application\nName=Firefox ESR\nExec=firefox-esr\n", "Firefox ESR",
       "org.mozilla.firefox"},
      {"an id without the bundle-ID form", "notes.desktop", "Type=Application\nName=Notes\n",
       "Notes", std::nullopt},
      {"hidden", "hidden.desktop", "Type=Application\nName=Hidden\nHidden=true\n", std::nullopt,
       std::nullopt},
      {"not displayed", "nodisplay.desktop", "Type=Application\nName=No\nNoDisplay=true\n",
       std::nullopt, std::nullopt},
      {"a link", "link.desktop", "Type=Link\nName=Link\nURL=https://example.com\n", std::nullopt,
       std::nullopt},
      {"no type", "untyped.desktop", "Name=Untyped\n", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto file = temp / c.file;
    // The helper writes the "[Desktop Entry]" header itself, so the bodies hold only keys.
    make_desktop_entry(file, c.body);
    std::optional<InstalledApplication> expected;
    if (c.name) expected = InstalledApplication{file.string(), *c.name, c.bundle_id, file.string()};
    EXPECT_EQ(read_bundle(file), expected);
  }
  // Written directly, since make_desktop_entry would add the group header that this content has to
  // lack.
  std::ofstream(temp / "broken.desktop") << "not a key file\x01";
  EXPECT_EQ(read_bundle(temp / "broken.desktop"), std::nullopt);
}

// The values are lists separated by semicolons, and the closing semicolon must not produce an
// empty last element.
TEST(ReadBundleTest, KeepsTheEntrysMimeTypesAndCategories) {
  quillmar::testing::TempFolder temp;
  const auto file = temp.path() / "org.example.Term.desktop";
  make_desktop_entry(file,
                     "Type=Application\nName=Term\nExec=term\nMimeType=inode/directory;"
                     "x-scheme-handler/https;\nCategories=System;TerminalEmulator;\n");
  const auto application = read_bundle(file);
  ASSERT_TRUE(application.has_value());
  EXPECT_EQ(application->mime_types,
            (std::vector<std::string>{"inode/directory", "x-scheme-handler/https"}));
  EXPECT_EQ(application->categories, (std::vector<std::string>{"System", "TerminalEmulator"}));
  // Overwrites the same file without the two list keys: a missing MimeType gives an empty list,
  // not a failed read.
  make_desktop_entry(file, "Type=Application\nName=Term\nExec=term\n");
  EXPECT_TRUE(read_bundle(file)->mime_types.empty());
  // This test never creates broken.desktop, so here the path is a missing file rather than a
  // malformed one.
  EXPECT_EQ(read_bundle(temp / "broken.desktop"), std::nullopt);
}

}  // namespace
}  // namespace quillmar::discovery
