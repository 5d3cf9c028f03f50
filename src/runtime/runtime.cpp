#include "runtime/runtime.h"

namespace quillmar::runtime {
namespace {

// Command bodies wait: on blocking jobs, on folder panels, on slow launches. Both pools grow to
// this many threads on demand, so the number of cores never limits how many commands wait at once.
constexpr std::size_t kTaskThreads = 64;
constexpr std::size_t kBlockingThreads = 64;

}  // namespace

Runtime::Runtime() : Runtime(kTaskThreads, kBlockingThreads) {}

Runtime::Runtime(std::size_t task_threads, std::size_t blocking_threads,
                 WorkerPool::StartThread start_thread)
    : blocking_(blocking_threads, start_thread), tasks_(task_threads, start_thread) {}

void Runtime::stop() {
  tasks_.stop();
  blocking_.stop();
}

std::string Runtime::describe_failure(const std::string& what) {
  return "Background task failed: " + what;
}

}  // namespace quillmar::runtime
