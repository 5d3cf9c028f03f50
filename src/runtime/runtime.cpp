#include "runtime/runtime.h"

#include <algorithm>
#include <thread>

namespace quillmar::runtime {
namespace {

// Command tasks wait on blocking jobs and on folder panels, so keep a few more than the cores.
std::size_t default_task_threads() {
  return std::max<std::size_t>(4, std::thread::hardware_concurrency());
}
constexpr std::size_t kBlockingThreads = 64;

}  // namespace

Runtime::Runtime() : Runtime(default_task_threads(), kBlockingThreads) {}

Runtime::Runtime(std::size_t task_threads, std::size_t blocking_threads)
    : blocking_(blocking_threads), tasks_(task_threads) {}

std::string Runtime::describe_failure(const std::string& what) {
  return "Background task failed: " + what;
}

}  // namespace quillmar::runtime
