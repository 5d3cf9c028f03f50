// Outside text (a name, an id, a path, another program's words) made safe to show in a terminal
// or inside a message: control characters, the bidirectional formatting characters and the line
// and paragraph separators appear as escapes, and so do bytes that are not UTF-8, so that no text
// can break a line, move the cursor or reverse what follows it. Everything else is kept as it is,
// backslashes too: the result is for reading, not for parsing back. Any thread.
#pragma once

#include <string>
#include <string_view>

namespace quillmar {

// "\t", "\n" and "\r" for those three, "\u{1B}" or "\u{202E}" for the other characters above, and
// "\xFF" for each byte of a malformed sequence.
std::string display_text(std::string_view text);

}  // namespace quillmar
