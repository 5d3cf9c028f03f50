/*
 * Runs the dispatcher against a real runtime with small fake handlers, using command names from
 * the real table because any other name is refused before a handler is reached. The first fixture
 * waits for each reply in turn and covers argument checks, error texts and inline placement. The
 * second blocks its single task thread on a promise, so that a later call is certainly still
 * queued when the dispatcher goes away or the runtime stops. The last test checks the table
 * itself.
 */
#include "commands/dispatcher.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

namespace quillmar::commands {
namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  // Makes an asynchronous call look synchronous. The callback holds the local promise by
  // reference, so this function has to wait for the reply before it returns.
  Reply call(const Dispatcher& dispatcher, std::string_view name, const Json& arguments) {
    std::promise<Reply> promise;
    auto future = promise.get_future();
    dispatcher.dispatch(name, arguments,
                        [&promise](Reply reply) { promise.set_value(std::move(reply)); });
    return future.get();
  }

  runtime::Runtime runtime_{2, 2};
};

// Replies with the argument it received, which shows that the value reached the body unchanged.
Handler echo_workspace_id() {
  return {[](const Arguments& arguments) -> Reply {
            return OrderedJson(arguments.string("workspaceId"));
          },
          {}};
}

TEST_F(DispatcherTest, RunsABoundCommandWithItsArguments) {
  Dispatcher dispatcher(runtime_, {{"remove_workspace", echo_workspace_id()}});
  // The "extra" key is not in the table and must not cause a refusal.
  auto reply = call(dispatcher, "remove_workspace", {{"workspaceId", "abc"}, {"extra", 1}});
  ASSERT_TRUE(reply.ok()) << reply.error();
  EXPECT_EQ(reply->value(), "abc");
}

TEST_F(DispatcherTest, RefusesCallsThatDoNotFitTheTable) {
  // One flag serves all the cases: it must still be false at the end, which proves that each
  // refusal came before the body.
  bool ran = false;
  Handler spy{[&ran](const Arguments&) -> Reply {
                ran = true;
                return OrderedJson();
              },
              {}};
  // Both commands used with correct spelling below are bound, so the refusals cannot come from a
  // missing handler.
  Dispatcher dispatcher(runtime_, {{"launch_workspace", spy}, {"list_workspaces", spy}});
  struct Case {
    const char* description;
    std::string_view name;
    Json arguments;
    std::string message;
  } cases[] = {
      {"letter case differs", "List_workspaces", Json::object(),
       "command List_workspaces not found"},
      {"trailing space", "list_workspaces ", Json::object(), "command list_workspaces  not found"},
      {"numeric id",
       "launch_workspace",
       {{"workspaceId", 7}},
       "invalid args `workspaceId` for command `launch_workspace`: expected a string, got an "
       "integer"},
      {"missing id", "launch_workspace", Json::object(),
       "invalid args `workspaceId` for command `launch_workspace`: missing required key "
       "workspaceId"},
      {"null id",
       "launch_workspace",
       {{"workspaceId", nullptr}},
       "invalid args `workspaceId` for command `launch_workspace`: expected a string, got null"},
      {"arguments not an object", "list_workspaces", Json::array(),
       "invalid args for command `list_workspaces`: expected an object of named arguments, got an "
       "array"},
  };
  // The messages are compared whole, since callers receive this exact text. The name with a
  // trailing space therefore yields two spaces before "not found".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    auto reply = call(dispatcher, c.name, c.arguments);
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error(), c.message);
  }
  EXPECT_FALSE(ran);
}

TEST_F(DispatcherTest, OptionalArgumentsReadNullAndAbsentAsNoValue) {
  Handler probe{[](const Arguments& arguments) -> Reply {
                  return OrderedJson{arguments.optional_string("bookmark").value_or("<none>"),
                                     arguments.optional_boolean("securityScoped").has_value()};
                },
                {}};
  Dispatcher dispatcher(runtime_, {{"folder_icon", probe}});
  // The first object leaves both optional keys out, the second sets them to null; the replies must
  // be equal.
  for (const Json& arguments :
       {Json{{"path", "/x"}},
        Json{{"path", "/x"}, {"bookmark", nullptr}, {"securityScoped", nullptr}}}) {
    auto reply = call(dispatcher, "folder_icon", arguments);
    ASSERT_TRUE(reply.ok()) << reply.error();
    EXPECT_EQ(reply->value(), (OrderedJson{"<none>", false}));
  }
  // Optional does not mean untyped: a value that is present and not null must still have the type
  // of the table.
  auto wrong = call(dispatcher, "folder_icon", {{"path", "/x"}, {"securityScoped", "yes"}});
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(
      wrong.error(),
      "invalid args `securityScoped` for command `folder_icon`: expected a boolean, got a string");
}

// The unbound command is in the table, so its answer differs from the "not found" of an unknown
// name. The exception must come back as a reply with its text after the prefix.
TEST_F(DispatcherTest, AnswersHonestlyForUnboundCommandsAndThrowingBodies) {
  Handler throws{[](const Arguments&) -> Reply { throw std::runtime_error("boom"); }, {}};
  Dispatcher dispatcher(runtime_, {{"list_workspaces", throws}});
  auto unbound = call(dispatcher, "check_app_updates", Json::object());
  ASSERT_FALSE(unbound.ok());
  EXPECT_EQ(unbound.error(),
            "The command check_app_updates is not available in this build of Quillmar.");
  auto thrown = call(dispatcher, "list_workspaces", Json::object());
  ASSERT_FALSE(thrown.ok());
  EXPECT_EQ(thrown.error(), "Unexpected failure: boom");
}

// The flag is read straight after dispatch with no waiting, which works only because the table
// places this command inline on the calling thread.
TEST_F(DispatcherTest, InlineCommandRepliesBeforeDispatchReturns) {
  Handler page{[](const Arguments&) -> Reply { return OrderedJson(); }, {}};
  Dispatcher dispatcher(runtime_, {{"open_update_page", page}});
  bool replied = false;
  dispatcher.dispatch("open_update_page", {{"page", "download"}},
                      [&replied](Reply) { replied = true; });
  EXPECT_TRUE(replied);
}

// One task thread: the first call holds it until released, so later calls wait in the queue.
class QueuedCallsTest : public ::testing::Test {
 protected:
  // The blocking body sets one promise and takes the future of another, and each allows that only
  // once, so a test may run "launch_workspace" a single time.
  QueuedCallsTest() {
    handlers_["launch_workspace"] = Handler{[this](const Arguments&) -> Reply {
      started_.set_value();
      release_.get_future().wait();
      return OrderedJson("first");
    }};
    // The reply comes from a string stored inside the handler, so running it needs the handler
    // itself to be alive still.
    handlers_["list_workspaces"] = Handler{
        [kept = std::string("second")](const Arguments&) -> Reply { return OrderedJson(kept); }};
  }
  // Returns without waiting, unlike the helper of the other fixture. The promise is therefore
  // shared with the callback, which may run long after this function has ended.
  std::future<Reply> call(const Dispatcher& dispatcher, std::string_view name,
                          const Json& arguments) {
    auto promise = std::make_shared<std::promise<Reply>>();
    auto future = promise->get_future();
    dispatcher.dispatch(name, arguments,
                        [promise](Reply reply) { promise->set_value(std::move(reply)); });
    return future;
  }

  // One thread is what makes the order certain: with a second one, the later call could run while
  // the first is blocked.
  runtime::Runtime runtime_{1, 1};
  HandlerMap handlers_;
  std::promise<void> started_;
  std::promise<void> release_;
};

TEST_F(QueuedCallsTest, AQueuedCallOutlivesTheDispatcherSafely) {
  std::future<Reply> first, second;
  {
    // The dispatcher receives a copy of the handler map and is destroyed at the end of this block,
    // with the second call still queued. That call can then reach its handler only through the map
    // pointer it carries.
    Dispatcher dispatcher(runtime_, handlers_);
    first = call(dispatcher, "launch_workspace", {{"workspaceId", "w"}});
    // Waits until the first body is really running; otherwise the second call might not find the
    // thread occupied.
    started_.get_future().wait();
    second = call(dispatcher, "list_workspaces", Json::object());
  }
  release_.set_value();
  const auto answered_second = second.get();
  ASSERT_TRUE(answered_second.ok()) << answered_second.error();
  EXPECT_EQ(answered_second->value(), "second");
  // Waiting for the first reply also keeps the fixture's promises alive until the blocked body is
  // done with them.
  EXPECT_EQ(first.get()->value(), "first");
}

TEST_F(QueuedCallsTest, StoppingAnswersQueuedCallsWithoutRunningThem) {
  Dispatcher dispatcher(runtime_, handlers_);
  auto first = call(dispatcher, "launch_workspace", {{"workspaceId", "w"}});
  started_.get_future().wait();
  auto second = call(dispatcher, "list_workspaces", Json::object());
  // Stopping runs on its own thread because the running call is released only further down; a stop
  // that waited for it here would never return.
  std::thread stopping([this] { runtime_.stop(); });
  // Dropped from the queue at once, while the running call still holds its thread.
  const auto dropped = second.get();
  ASSERT_FALSE(dropped.ok());
  EXPECT_EQ(dropped.error(), kUnanswered);
  // Released only after the dropped call has answered, which proves that the answer did not depend
  // on the running call finishing.
  release_.set_value();
  stopping.join();
  EXPECT_EQ(first.get()->value(), "first");
  // Calls after the stop are answered too.
  const auto late = call(dispatcher, "list_workspaces", Json::object()).get();
  ASSERT_FALSE(late.ok());
  EXPECT_EQ(late.error(), kUnanswered);
}

// A set merges equal names, so matching sizes mean no duplicates, which find_command would hide by
// returning the first. The fixed count has to change whenever a command is added or removed.
TEST(CommandTableTest, NamesEveryCommandOnce) {
  std::set<std::string_view> names;
  for (const auto& command : command_table()) names.insert(command.name);
  EXPECT_EQ(names.size(), command_table().size());
  EXPECT_EQ(command_table().size(), 20u);
}

}  // namespace
}  // namespace quillmar::commands
