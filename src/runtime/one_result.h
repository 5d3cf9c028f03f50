// A one-result channel: a Sender hands exactly one value to the Receiver. When the Sender is
// destroyed without sending (for example a posted job dropped without running), the receiver
// learns that the channel closed instead of waiting for ever.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace quillmar::runtime {

template <class T>
class OneResultSender {
 public:
  explicit OneResultSender(std::promise<std::optional<T>> promise) : promise_(std::move(promise)) {}
  OneResultSender(const OneResultSender&) = delete;
  OneResultSender& operator=(const OneResultSender&) = delete;
  ~OneResultSender() {
    if (!sent_) promise_.set_value(std::nullopt);
  }

  void send(T value) {
    if (sent_) return;
    sent_ = true;
    promise_.set_value(std::move(value));
  }

 private:
  std::promise<std::optional<T>> promise_;
  bool sent_ = false;
};

template <class T>
struct OneResultChannel {
  std::shared_ptr<OneResultSender<T>> sender;
  // Blocks until the value arrives; nullopt when the sender was dropped without sending.
  std::future<std::optional<T>> receiver;
};

template <class T>
OneResultChannel<T> make_one_result_channel() {
  std::promise<std::optional<T>> promise;
  auto receiver = promise.get_future();
  return {std::make_shared<OneResultSender<T>>(std::move(promise)), std::move(receiver)};
}

}  // namespace quillmar::runtime
