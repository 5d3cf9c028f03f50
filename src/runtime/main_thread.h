// MainThread: posts work to the thread that owns the user interface (folder panels must run
// there). Implemented by the desktop shell; a headless run has none.
#pragma once

#include <functional>

namespace quillmar::runtime {

class MainThread {
 public:
  virtual ~MainThread() = default;
  // Queues `work` on the main thread. Returns false when it could not be posted; `work` is then
  // dropped without running.
  virtual bool post(std::function<void()> work) = 0;
};

}  // namespace quillmar::runtime
