#include "workspace_access/payload_form.h"

#include <gtest/gtest.h>

#include <string>

#include "support/json.h"

namespace quillmar::workspace_access {
namespace {

struct FormCase {
  const char* description;
  std::string text;
  bool in_written_form;
};

TEST(PayloadFormTest, AcceptsOnlyTextsTheWriterWritesBackAsTheyAre) {
  const FormCase cases[] = {
      {"workspace", R"({"applications":[],"id":"a","snapshot":null,"x":true,"y":false})", true},
      {"empty containers", R"({"a":{},"b":[],"c":[[],{}]})", true},
      {"scalar at the top", "12", true},
      {"unicode raw", "{\"name\":\"Caf\xC3\xA9 \xF0\x9F\x9A\x80 \xE2\x80\xA8\"}", true},
      {"required escapes", R"({"t":"q\" b\\ \b\f\n\r\t \u0000\u001f"})", true},
      {"DEL stays raw", "\"\x7F\"", true},
      {"integers at the edges", "[0,-1,9999999999999999999,-999999999999999999]", true},
      {"fractions the writer writes", "[1.5,0.1,-0.0,1.0,1e+100,123456.789]", true},
      {"keys in byte order", "{\"Z\":1,\"a\":2,\"\xC3\xA9\":3}", true},

      {"space after a colon", R"({"a": 1})", false},
      {"newline at the end", "{}\n", false},
      {"byte-order mark", "\xEF\xBB\xBF{}", false},
      {"keys out of order", R"({"b":1,"a":2})", false},
      {"key given twice", R"({"a":1,"a":2})", false},
      {"escaped key", R"({"\u0061":1})", false},
      {"escaped solidus", R"("a\/b")", false},
      {"escaped letter", R"("\u00e9")", false},
      {"upper-case hex", R"("\u001F")", false},
      {"long form of a short escape", R"("\u000a")", false},
      {"surrogate pair escaped", R"("\ud83d\ude80")", false},
      {"raw control character", "\"a\tb\"", false},
      {"invalid UTF-8", "\"\xC3\x28\"", false},
      {"encoded surrogate", "\"\xED\xA0\x80\"", false},
      {"negative zero", "-0", false},
      {"integer beyond 64 bits", "18446744073709551616", false},
      {"20 digits that still fit", "18446744073709551615", false},
      {"exponent the writer spells out", "1E5", false},
      {"fraction written longer", "1.50", false},
      {"number out of range", "1e400", false},
      {"leading zero", "01", false},
      {"plus sign", "+1", false},
      {"bare dot", "1.", false},
      {"truncated", R"({"a":[1,2)", false},
      {"trailing comma", "[1,]", false},
      {"two values", "1 2", false},
      {"empty", "", false},
      {"nested beyond the check", std::string(65, '[') + std::string(65, ']'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(is_in_written_form(c.text), c.in_written_form);
    // What the check accepts is what the reader and the writer give back.
    if (c.in_written_form) {
      EXPECT_EQ(json::write_compact(*json::parse(c.text)), c.text);
    }
  }
}

}  // namespace
}  // namespace quillmar::workspace_access
