// quillmar-open: the Linux stand-in for macOS's /usr/bin/open, with the arguments the workspace
// launch passes to it. Exit status 0 once the desktop accepted the request; 1 with a one-line
// reason on standard error otherwise. Its arguments never go through a shell.
#include <glib.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/open/open_command.h"
#include "tools/open/open_request.h"

namespace {

// GLib's own warnings would mix with the one line our caller shows to the user; they say nothing
// the reason does not.
GLogWriterOutput discard_log(GLogLevelFlags, const GLogField*, gsize, gpointer) {
  return G_LOG_WRITER_HANDLED;
}

int fail(std::string reason) {
  for (char& c : reason) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::cerr << reason << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  g_log_set_writer_func(discard_log, nullptr, nullptr);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto request = quillmar::tools::parse_open_arguments(arguments);
  if (!request.ok()) return fail(request.error());
  if (auto done = quillmar::tools::carry_out(*request); !done.ok()) return fail(done.error());
  return 0;
}
