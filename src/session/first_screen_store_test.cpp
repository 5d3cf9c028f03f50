#include "session/first_screen_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "session/first_screen_markup.h"
#include "support/testing/temp_folder.h"

namespace quillmar::session {
namespace {

constexpr char kList[] = R"([{"id":"ws-1","name":"Morning"}])";
constexpr char kMarkup[] = "<main><h3>Morning</h3></main>";

class FirstScreenStoreTest : public ::testing::Test {
 protected:
  void write(const std::string& content) { std::ofstream(file_, std::ios::binary) << content; }

  quillmar::testing::TempFolder folder_;
  std::filesystem::path file_ = first_screen_file(folder_.path());
};

TEST_F(FirstScreenStoreTest, DigestIsTheReplysSha256) {
  EXPECT_EQ(list_digest("[]"), "4f53cda18c2baa0c0354bb5f9a3ecbe5ed12ab4d8e11ba873c2f11161202b945");
  EXPECT_NE(list_digest(kList), list_digest("[]"));
}

TEST_F(FirstScreenStoreTest, GivesBackTheMarkupOnlyForTheSameList) {
  ASSERT_TRUE(store_first_screen(file_, kMarkup, list_digest(kList)).ok());
  EXPECT_EQ(remembered_first_screen(file_, kList), kMarkup);
  EXPECT_EQ(remembered_first_screen(file_, R"([{"id":"ws-1","name":"Evening"}])"), std::nullopt);
  EXPECT_EQ(remembered_first_screen(file_, "[]"), std::nullopt);
  struct stat status {};
  ASSERT_EQ(::stat(file_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(FirstScreenStoreTest, StoresNothingThatTheCheckRefuses) {
  ASSERT_TRUE(store_first_screen(file_, kMarkup, list_digest(kList)).ok());
  const auto refused =
      store_first_screen(file_, "<img src=x onerror=alert(1)>", list_digest(kList));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "The first screen holds an event handler attribute (onerror).");
  const auto large =
      store_first_screen(file_, std::string(kMaxFirstScreenBytes + 1, 'a'), list_digest(kList));
  ASSERT_FALSE(large.ok());
  EXPECT_EQ(remembered_first_screen(file_, kList), kMarkup);  // the earlier one stays
  const auto bad_digest = store_first_screen(file_, kMarkup, "abc");
  ASSERT_FALSE(bad_digest.ok());
  EXPECT_EQ(bad_digest.error(), "The list digest is not a SHA-256 digest.");
}

TEST_F(FirstScreenStoreTest, TreatsABadFileAsAbsent) {
  const std::string digest = list_digest(kList);
  struct Case {
    const char* description;
    std::string content;
  };
  const Case cases[] = {
      {"another header", "quillmar first screen 2\n" + digest + "\n" + kMarkup},
      {"no header", digest + "\n" + kMarkup},
      {"short digest", "quillmar first screen 1\n" + digest.substr(1) + "\n" + kMarkup},
      {"no line after the digest", "quillmar first screen 1\n" + digest},
      {"markup changed on disk", "quillmar first screen 1\n" + digest + "\n<script>x</script>"},
      {"too large",
       "quillmar first screen 1\n" + digest + "\n" + std::string(kMaxFirstScreenBytes + 1, 'a')},
  };
  EXPECT_EQ(remembered_first_screen(file_, kList), std::nullopt);  // missing
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    write(c.content);
    EXPECT_EQ(remembered_first_screen(file_, kList), std::nullopt);
  }
  write("quillmar first screen 1\n" + digest + "\n" + kMarkup);
  EXPECT_EQ(remembered_first_screen(file_, kList), kMarkup);
  std::filesystem::remove(file_);
  std::filesystem::create_directory(file_);
  EXPECT_EQ(remembered_first_screen(file_, kList), std::nullopt);  // a folder
}

}  // namespace
}  // namespace quillmar::session
