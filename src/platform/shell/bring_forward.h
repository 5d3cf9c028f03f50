// The opened-link handler's work: bring the main window forward when a quillmar:// link arrives.
// The three requests run in order and a failed one does not stop the next; each failure is
// written as one line to `errors`. Main thread.
#pragma once

#include <ostream>

#include "support/result.h"

namespace quillmar::shell {

class WindowControls {
 public:
  virtual ~WindowControls() = default;
  virtual Status show() = 0;
  virtual Status unminimize() = 0;
  virtual Status focus() = 0;
};

// `window` is null when there is no window labelled main: then nothing happens.
void bring_forward(WindowControls* window, std::ostream& errors);

}  // namespace quillmar::shell
