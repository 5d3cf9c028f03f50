// ReplyGuard: carries the one answer of a call to its callback. Copies share one guard; the first
// answer is delivered and later ones are ignored. When the last copy goes away unanswered (work
// dropped at shutdown, a thread that could not start), the callback receives the guard's fallback
// answer, so that no caller waits for ever. Any thread; the callback runs on the answering thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace quillmar::runtime {

template <class Answer>
class ReplyGuard {
 public:
  using Callback = std::function<void(Answer)>;

  ReplyGuard(Callback callback, Answer unanswered)
      : state_(std::make_shared<State>(std::move(callback), std::move(unanswered))) {}

  void operator()(Answer answer) const {
    if (Callback callback = state_->take()) callback(std::move(answer));
  }

 private:
  struct State {
    State(Callback given, Answer fallback)
        : callback(std::move(given)), unanswered(std::move(fallback)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
      if (Callback last = take()) {
        try {
          last(std::move(unanswered));
        } catch (...) {  // a destructor must not throw; nobody is left to tell
        }
      }
    }
    Callback take() {
      std::lock_guard lock(mutex);
      return std::exchange(callback, nullptr);
    }

    std::mutex mutex;
    Callback callback;
    Answer unanswered;
  };
  std::shared_ptr<State> state_;
};

}  // namespace quillmar::runtime
