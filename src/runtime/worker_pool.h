// WorkerPool: a queue of jobs run by up to `max_threads` threads, started on demand. `stop` (and
// the destructor) refuses new jobs, destroys the queued ones without running them and joins the
// threads once their running jobs end. Any thread may submit; jobs must not throw.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillmar::runtime {

class WorkerPool {
 public:
  // Starts one worker thread running `body`; std::thread by default. May throw, as std::thread's
  // constructor does when the system refuses a thread.
  using StartThread = std::function<std::thread(std::function<void()> body)>;

  explicit WorkerPool(std::size_t max_threads, StartThread start_thread = {});
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues `job`, first starting a thread for it when none is idle and the pool may grow. When
  // that thread cannot be started the job is not queued and the failure is thrown to the caller,
  // which may still own what the job refers to. Once stopped, the job is destroyed unrun.
  void submit(std::function<void()> job);
  // Idempotent. Must not be called from one of the pool's own jobs.
  void stop();

 private:
  void work();

  const std::size_t max_threads_;
  const StartThread start_thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace quillmar::runtime
