/*
 * Checks that a written library document reads back unchanged and that unfit documents are refused
 * with the right reason. The refusals go through one table of raw texts and are compared with the
 * full message, so rewording a message in texts.cpp means changing it here as well.
 */
#include "cli/library_document.h"

#include <gtest/gtest.h>

namespace quillmar::cli {
namespace {

// The sample holds what a round trip could lose: ids out of alphabetical order, non-ASCII letters,
// escaped quotes and a member "x" the reader does not know.
TEST(LibraryDocumentTest, ReadsWhatItWrites) {
  const Json workspaces = Json::parse(R"([{"id":"b","name":"Ünïcode \"q\""},{"id":"a","x":[1]}])");
  const auto read = read_library_document(write_library_document(workspaces));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read, workspaces);
}

// Each text is valid up to the check it is meant for, since reading stops at the first failure.
// The repeated version key has 2 and then 1: keeping the last would make it an acceptable version
// 1 document. The final case has no version or workspaces at all, yet the repeated key is
// reported, because parsing comes first.
TEST(LibraryDocumentTest, RefusesOtherDocumentsWithTheReason) {
  const struct {
    const char* description;
    const char* text;
    // Null where only the start of the message is compared, as the rest is the parser's own
    // wording.
    const char* message;
  } cases[] = {
      {"not JSON", "{", nullptr},
      {"a bare list", "[]", "The document is not a Quillmar library export. Nothing was imported."},
      {"another format", R"({"format":"other","version":1,"workspaces":[]})",
       "The document is not a Quillmar library export. Nothing was imported."},
      {"a later version", R"({"format":"quillmar-library","version":2,"workspaces":[]})",
       "The library export has version 2; this Quillmar reads version 1. Nothing was imported."},
      {"no version", R"({"format":"quillmar-library","workspaces":[]})",
       "The library export has version null; this Quillmar reads version 1. Nothing was imported."},
      {"workspaces not a list", R"({"format":"quillmar-library","version":1,"workspaces":{}})",
       "The library export is damaged: \"workspaces\" is not a list. Nothing was imported."},
      {"a workspace not an object",
       R"({"format":"quillmar-library","version":1,"workspaces":[{"id":"a"},3]})",
       "The library export is damaged: workspace 2 is not an object. Nothing was imported."},
      {"a workspace without id",
       R"({"format":"quillmar-library","version":1,"workspaces":[{"id":""}]})",
       "The library export is damaged: workspace 1 has no id. Nothing was imported."},
      {"a repeated id",
       R"({"format":"quillmar-library","version":1,"workspaces":[{"id":"a"},{"id":"a"}]})",
       "The library export is damaged: workspace 2 repeats the id \"a\". Nothing was imported."},
      // The parser alone would keep the last of two equal keys.
      {"a repeated version key",
       R"({"format":"quillmar-library","version":2,"version":1,"workspaces":[]})",
       "The library export is damaged: the key \"version\" is given twice. Nothing was imported."},
      {"a repeated key inside a workspace",
       R"({"format":"quillmar-library","version":1,"workspaces":[{"id":"a","id":"b"}]})",
       "The library export is damaged: the key \"id\" is given twice. Nothing was imported."},
      {"a repeated key that needs escaping",
       "{\"format\":\"quillmar-library\",\"a\\nb\":1,\"a\\nb\":2}",
       "The library export is damaged: the key \"a\\nb\" is given twice. Nothing was imported."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const auto read = read_library_document(c.text);
    // A text that is wrongly accepted ends the test here, as there is no error to compare; a wrong
    // message only fails its own case and the loop goes on.
    ASSERT_FALSE(read.ok());
    if (c.message != nullptr) {
      EXPECT_EQ(read.error(), c.message);
    } else {
      EXPECT_TRUE(read.error().starts_with("The document is not valid JSON: ")) << read.error();
    }
  }
}

}  // namespace
}  // namespace quillmar::cli
