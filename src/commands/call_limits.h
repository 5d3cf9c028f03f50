// The most one call of a command may carry, wherever calls enter (the page's bridge, `quillmar
// invoke` with its arguments on standard input). The largest call is a save of a workspace, whose
// stored form is at most 1 MiB; written with every character escaped its text is at most six times
// that. A call beyond this is refused before it is read as JSON, whose tree costs several times
// the text.
#pragma once

#include <cstddef>

namespace quillmar::commands {

inline constexpr std::size_t kMaxCallBytes = 16u << 20;

inline constexpr char kCallTooLarge[] =
    "The call is larger than 16 MiB, more than any command takes. Nothing was done.";

}  // namespace quillmar::commands
