// quillmar(1) in roff, made from the help texts themselves (texts.h), so the manual page and
// `quillmar --help` cannot drift apart. Built into the man page at build time.
#pragma once

#include <string>
#include <string_view>

namespace quillmar::cli {

// Text as roff shows it literally in a no-fill block.
std::string roff_literal(std::string_view text);
std::string man_page();

}  // namespace quillmar::cli
