#include "runtime/worker_pool.h"

#include <utility>

namespace quillmar::runtime {

WorkerPool::WorkerPool(std::size_t max_threads, StartThread start_thread)
    : max_threads_(max_threads < 1 ? 1 : max_threads),
      start_thread_(start_thread ? std::move(start_thread) : [](std::function<void()> body) {
        return std::thread(std::move(body));
      }) {}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::submit(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (stopping_) {
    lock.unlock();
    return;  // `job` is destroyed here, outside the lock: its destructor may answer a caller
  }
  // A new thread only when every existing one is busy: blocking jobs may wait a long time. The
  // thread comes first, so a refusal leaves nothing queued.
  if (idle_ <= jobs_.size() && threads_.size() < max_threads_) {
    threads_.reserve(threads_.size() + 1);
    threads_.push_back(start_thread_([this] { work(); }));
  }
  jobs_.push_back(std::move(job));
  lock.unlock();
  wake_.notify_one();
}

void WorkerPool::stop() {
  std::deque<std::function<void()>> dropped;
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
    threads.swap(threads_);
  }
  wake_.notify_all();
  dropped.clear();
  for (auto& thread : threads) thread.join();
}

void WorkerPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (stopping_) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    job = nullptr;  // what the job holds is released before the thread waits again
    lock.lock();
  }
}

}  // namespace quillmar::runtime
