#include "browser_tabs/import_tabs.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "browser_tabs/browser_error.h"
#include "browser_tabs/browsers.h"
#include "browser_tabs/filter_tabs.h"
#include "browser_tabs/tab_limits.h"
#include "browser_tabs/tab_script.h"
#include "support/process.h"
#include "support/utf8.h"

namespace quillmar::browser_tabs {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollInterval = std::chrono::milliseconds(40);

// What one pipe held, or the description of the read that failed.
struct PipeBytes {
  std::string bytes;
  bool cut = false;  // more came than the reader keeps
};
using PipeContents = Result<PipeBytes>;

// The reply of a tab host that keeps to the limits of tab_limits.h fits in this; more is drained
// from the pipe (so that the host is not left blocked on it) and dropped.
constexpr std::size_t kMaxOutputBytes = kMaxTabReplyBytes + 65536;
// The error output only goes into a message.
constexpr std::size_t kMaxErrorBytes = 65536;

PipeContents read_to_end(process::Descriptor pipe, std::size_t limit) {
  PipeBytes contents;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(pipe.get(), buffer, sizeof buffer);
    if (count > 0) {
      const std::size_t room = limit - contents.bytes.size();
      const std::size_t kept = std::min(room, static_cast<std::size_t>(count));
      contents.bytes.append(buffer, kept);
      if (kept < static_cast<std::size_t>(count)) contents.cut = true;
    } else if (count == 0) {
      return contents;
    } else if (errno != EINTR) {
      return Error{std::system_category().message(errno)};
    }
  }
}

// Reads a pipe to its end on a thread of its own. The thread is detached at once: a reader that
// is not collected ends by itself when the pipe closes. A reader that ends abnormally leaves its
// failure in the future.
std::future<PipeContents> start_reader(process::Descriptor& pipe, std::size_t limit) {
  std::packaged_task<PipeContents(process::Descriptor, std::size_t)> task(read_to_end);
  auto contents = task.get_future();
  try {
    std::thread(std::move(task), std::move(pipe), limit).detach();
  } catch (const std::system_error&) {
    throw std::runtime_error("failed to spawn thread");
  }
  return contents;
}

// A reader's bytes; `died` when it ended abnormally, else the read error's text.
Result<PipeBytes> collect(std::future<PipeContents>& reader, const char* died) {
  try {
    PipeContents contents = reader.get();
    if (!contents.ok()) return contents.take_error();
    return std::move(contents).value();
  } catch (...) {
    return Error{died};
  }
}

Result<TabResult> run_tab_script(std::string_view browser_id, const TabHost& host) {
  auto child = process::spawn(
      host.program, {"-l", "JavaScript", "-e", std::string(kTabScript), std::string(browser_id)},
      process::StandardInput::kInherited);
  if (!child.ok()) return child.take_error();
  if (!child->standard_output().valid()) return Error{"Cannot read browser response"};
  if (!child->standard_error().valid()) {
    child->standard_output().reset();
    return Error{"Cannot read browser error"};
  }
  auto output_reader = start_reader(child->standard_output(), kMaxOutputBytes);
  auto error_reader = start_reader(child->standard_error(), kMaxErrorBytes);

  const auto started = Clock::now();
  std::optional<process::ExitStatus> status;
  for (;;) {
    auto ended = child->try_wait();
    if (!ended.ok()) return ended.take_error();
    if (*ended) {
      status = **ended;
      break;
    }
    if (Clock::now() - started > host.time_limit || process::programs_stopped()) break;
    std::this_thread::sleep_for(kPollInterval);
  }

  if (!status) {
    // What the readers got is discarded unread: they end when the pipes close, and a program the
    // host started that still holds them must not hold this call.
    child->kill();
    child->wait();
    return Error{
        "Browser access timed out. Check System Settings \u2192 Privacy & Security \u2192 "
        "Automation for Quillmar, then retry."};
  }
  auto output = collect(output_reader, "Cannot read browser response");
  if (!output.ok()) return output.take_error();
  auto error_output = collect(error_reader, "Cannot read browser error");
  if (!error_output.ok()) return error_output.take_error();

  if (!status->success()) return Error{browser_error(utf8::decode_lossy(error_output->bytes))};
  if (output->cut) {
    return Error{
        "The browser's open tabs hold more than 32 MiB of addresses, titles and icons, more than "
        "Quillmar can import at once."};
  }
  auto result = read_tab_result(output->bytes);
  std::string().swap(output->bytes);  // up to the reply's limit, not needed past this point
  if (!result.ok()) return Error{"The browser returned an unsupported tab response"};
  return filter_tabs(std::move(result).value());
}

}  // namespace

Result<TabResult> import_tabs(std::string_view browser_id, const TabHost& host) {
  if (browser_id == kFirefoxId) return firefox_tabs::read(host.firefox);
  return run_tab_script(browser_id, host);
}

}  // namespace quillmar::browser_tabs
