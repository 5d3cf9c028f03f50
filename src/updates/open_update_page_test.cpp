/*
 * Checks open_update_page with an opener that records addresses instead of starting a browser. The
 * cases cover the path from page name to address, the refusal of unknown names before the opener
 * is reached, and the error given when the opener itself fails.
 */
#include "updates/open_update_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmar::updates {
namespace {

class RecordingOpener final : public PageOpener {
 public:
  explicit RecordingOpener(bool refuse = false) : refuse_(refuse) {}
  Status open(const std::string& address) override {
    // Recorded before the refusal is decided, so a refused attempt still shows up in the list.
    opened.push_back(address);
    if (refuse_) return Error{"Could not open " + address + ": no handler"};
    return {};
  }
  std::vector<std::string> opened;

 private:
  bool refuse_;
};

constexpr char kWebsite[] = "https://maker.example/quillmar";

TEST(OpenUpdatePageTest, OpensTheNamedPage) {
  struct Case {
    const char* page;
    const char* address;
  };
  const Case cases[] = {
      {"download", "https://maker.example/quillmar/download"},
      {"notes", "https://maker.example/quillmar/changelog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    RecordingOpener opener;
    const auto opened = open_update_page({c.page}, kWebsite, opener);
    EXPECT_TRUE(opened.ok()) << opened.error();
    // Comparing the whole list also catches a second call to the opener.
    EXPECT_EQ(opener.opened, std::vector<std::string>{c.address});
  }
}

TEST(OpenUpdatePageTest, RefusesOtherNamesWithoutOpening) {
  // "changelog" ends one of the addresses but is not a page name; that page is asked for as
  // "notes".
  for (const char* page : {"Download", "NOTES", "changelog", "", "download ", "../download"}) {
    SCOPED_TRACE(page);
    RecordingOpener opener;
    const auto opened = open_update_page({page}, kWebsite, opener);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), "Invalid update page");
    EXPECT_TRUE(opener.opened.empty());
  }
}

TEST(OpenUpdatePageTest, ReportsARefusalOfTheSystem) {
  RecordingOpener opener(/*refuse=*/true);
  const auto opened = open_update_page({"notes"}, kWebsite, opener);
  ASSERT_FALSE(opened.ok());
  // The opener's own text, which holds the address, must not come through.
  EXPECT_EQ(opened.error(), "Cannot open the update page");
}

}  // namespace
}  // namespace quillmar::updates
