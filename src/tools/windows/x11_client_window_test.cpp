/*
 * Checks how window ids and text properties pass between X11 and the program: an id has one
 * accepted spelling, and property bytes come out as UTF-8 whatever their type.
 */
#include "tools/windows/x11_client_window.h"

#include <gtest/gtest.h>

namespace quillmar::tools {
namespace {

TEST(X11WindowIdTest, ReadsOnlyWhatItWrites) {
  EXPECT_EQ(format_window_id(0x1a00007), "0x1a00007");
  EXPECT_EQ(parse_window_id("0x1a00007"), 0x1a00007u);
  EXPECT_EQ(parse_window_id("0xFFFFFFFF"), 0xFFFFFFFFu);
  // The numeric edges are zero, which names no window, and 0x100000000, one past 32 bits. The last
  // id is worth 1 but has nine digits, so length is checked as well as value.
  for (const char* id : {"", "0x", "1a00007", "0x0", "0x100000000", "0x-1", "0x+1", "0x1g", "0x1 ",
                         " 0x1", "0X1", "0x000000001"}) {
    EXPECT_FALSE(parse_window_id(id).has_value()) << id;
  }
}

TEST(X11PropertyTextTest, DecodesLatin1AndUtf8) {
  // Any number other than XCB_ATOM_STRING will do, since property_text only compares it with the
  // property's type.
  constexpr xcb_atom_t kUtf8 = 300;
  struct Case {
    const char* description;
    X11Connection::Bytes property;
    std::string text;
  } cases[] = {
      {"UTF-8 kept", {"caf\xC3\xA9", kUtf8}, "caf\xC3\xA9"},
      {"invalid UTF-8 replaced", {"a\xC3", kUtf8}, "a\xEF\xBF\xBD"},
      {"Latin-1 converted", {"caf\xE9", XCB_ATOM_STRING}, "caf\xC3\xA9"},
      {"control characters dropped", {"a\tb\n", XCB_ATOM_STRING}, "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(property_text(c.property, kUtf8), c.text);
  }
}

}  // namespace
}  // namespace quillmar::tools
