// Runtime: the async task pool that runs command bodies, and the blocking pool on which those
// bodies do file-system, process, network and platform work. A command task waits for its
// blocking job; a job that ends abnormally (throws) comes back as an error describing it, which
// the command turns into its own message. Thread-safe; one instance lives as long as the process.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <string>
#include <type_traits>

#include "runtime/worker_pool.h"
#include "support/result.h"

namespace quillmar::runtime {

class Runtime {
 public:
  Runtime();
  Runtime(std::size_t task_threads, std::size_t blocking_threads);

  // Starts an async task. The task must not throw; command bodies are wrapped by the dispatcher.
  void spawn(std::function<void()> task) { tasks_.submit(std::move(task)); }

  // Runs `job` on a blocking worker and waits for it. A job that throws yields an error carrying
  // the runtime's description of the failed job.
  template <class F>
  auto blocking(F job) -> Result<std::invoke_result_t<F>> {
    using T = std::invoke_result_t<F>;
    std::promise<T> promise;
    auto future = promise.get_future();
    blocking_.submit([&promise, &job] {
      try {
        if constexpr (std::is_void_v<T>) {
          job();
          promise.set_value();
        } else {
          promise.set_value(job());
        }
      } catch (...) {
        promise.set_exception(std::current_exception());
      }
    });
    try {
      if constexpr (std::is_void_v<T>) {
        future.get();
        return {};
      } else {
        return future.get();
      }
    } catch (const std::exception& error) {
      return Error{describe_failure(error.what())};
    } catch (...) {
      return Error{describe_failure("unknown error")};
    }
  }

  static std::string describe_failure(const std::string& what);

 private:
  // Declared blocking-first so that tasks, which may wait on blocking jobs, are joined first.
  WorkerPool blocking_;
  WorkerPool tasks_;
};

}  // namespace quillmar::runtime
