/*
 * Runs the opener with the address as its sole argument; an unsuccessful exit is an error too.
 */
#include "app/command_line_page_opener.h"

namespace quillmar::app {

Status CommandLinePageOpener::open(const std::string& address) {
  auto ran = opener_.run({address});
  if (!ran.ok()) return ran.take_error();
  if (!ran->status.success()) return Error{"The opener exited with " + ran->status.describe()};
  return {};
}

}  // namespace quillmar::app
