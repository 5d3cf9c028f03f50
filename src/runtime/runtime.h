// Runtime: the async task pool that runs command bodies, and the blocking pool on which those
// bodies do file-system, process, network and platform work. A command task waits for its
// blocking job; a job that ends abnormally (throws), or is dropped because the runtime stops,
// comes back as an error describing it, which the command turns into its own message. Both pools
// grow on demand, so commands that wait a long time (a folder panel, a slow launch) never hold up
// the others. Thread-safe. Its owner stops it before the services its tasks use go away.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "runtime/worker_pool.h"
#include "support/result.h"

namespace quillmar::runtime {

class Runtime {
 public:
  Runtime();
  Runtime(std::size_t task_threads, std::size_t blocking_threads,
          WorkerPool::StartThread start_thread = {});
  ~Runtime() { stop(); }

  // Starts an async task. The task must not throw; command bodies are wrapped by the dispatcher.
  // Throws when no thread can be started for it (the task is then destroyed unrun). After `stop`,
  // the task is destroyed unrun: it must hold whatever answers its caller.
  void spawn(std::function<void()> task) { tasks_.submit(std::move(task)); }

  // Runs `job` on a blocking worker and waits for it. A job that throws, cannot be started or is
  // dropped by `stop` yields an error carrying the runtime's description of the failed job.
  template <class F>
  auto blocking(F job) -> Result<std::invoke_result_t<F>> {
    using T = std::invoke_result_t<F>;
    // The queued job owns its promise: dropped unrun, it breaks the promise instead of leaving
    // this caller waiting.
    auto promise = std::make_shared<std::promise<T>>();
    auto future = promise->get_future();
    try {
      blocking_.submit([promise, job = std::make_shared<F>(std::move(job))] {
        try {
          if constexpr (std::is_void_v<T>) {
            (*job)();
            promise->set_value();
          } else {
            promise->set_value((*job)());
          }
        } catch (...) {
          promise->set_exception(std::current_exception());
        }
      });
      if constexpr (std::is_void_v<T>) {
        future.get();
        return {};
      } else {
        return future.get();
      }
    } catch (const std::future_error&) {
      return Error{describe_failure(kStopped)};
    } catch (const std::exception& error) {
      return Error{describe_failure(error.what())};
    } catch (...) {
      return Error{describe_failure("unknown error")};
    }
  }

  // Refuses new work and destroys queued tasks and jobs unrun, then waits for the running ones:
  // tasks first, whose jobs still run meanwhile, then jobs. Idempotent; not from a task or job.
  void stop();

  static std::string describe_failure(const std::string& what);
  // What a job dropped by `stop` reports.
  static constexpr const char* kStopped = "Quillmar is closing";

 private:
  // Declared blocking-first so that tasks, which may wait on blocking jobs, are joined first.
  WorkerPool blocking_;
  WorkerPool tasks_;
};

}  // namespace quillmar::runtime
