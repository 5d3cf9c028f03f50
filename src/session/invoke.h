// `quillmar invoke COMMAND [JSON-ARGS]`: runs one command through the same dispatcher as the
// window, without one, against the user's database. Prints the result JSON on standard output
// (exit 0) or the message on standard error (exit 1). JSON-ARGS "-" reads them from standard input.
#pragma once

#include "session/services.h"

namespace quillmar::session {

int run_invoke(int argc, char** argv, const PlatformServices& platform);

}  // namespace quillmar::session
