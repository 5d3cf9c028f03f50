// The bootstrap script in JavaScriptCore with a stand-in for WebKit's message handler: what the
// page's calls send, and which of them the early reply answers.
#include "platform/shell/bootstrap_script.h"

#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <string>

#include "platform/linux/glib_handles.h"

namespace quillmar::shell {
namespace {

// A page with the bootstrap, whose handler records each message and answers "bridge".
class BootstrapPage {
 public:
  explicit BootstrapPage(const EarlyReply* early) : context_(jsc_context_new()) {
    run(R"JS(
      var window = globalThis;
      var sent = [];
      var answers = [];
      window.webkit = { messageHandlers: { quillmar: { postMessage(message) {
        sent.push(JSON.parse(message).command);
        return Promise.resolve('"bridge"');
      } } } };)JS");
    run(bootstrap_script("token", early));
  }

  // Each call's answer in the order the calls were made, and the commands sent to the shell,
  // once the calls have settled.
  std::string calls(const std::string& calls) {
    run("answers = []; sent = []; Promise.all([" + calls + "]).then((all) => { answers = all; });");
    return run("JSON.stringify({ answers, sent })");
  }

 private:
  std::string run(const std::string& code) {
    platform::GObjectHandle<JSCValue> value(
        jsc_context_evaluate(context_.get(), code.c_str(), static_cast<gssize>(code.size())));
    if (JSCException* thrown = jsc_context_get_exception(context_.get())) {
      ADD_FAILURE() << jsc_exception_get_message(thrown);
      jsc_context_clear_exception(context_.get());
      return {};
    }
    platform::GCharHandle text(jsc_value_to_string(value.get()));
    return text.get();
  }

  platform::GObjectHandle<JSCContext> context_;
};

TEST(BootstrapScriptTest, EarlyReplyAnswersOnlyThePagesFirstCallOfItsCommand) {
  struct Case {
    const char* description;
    bool early;
    std::string calls;
    std::string outcome;
  };
  const std::string list = "window.__QUILLMAR__.invoke('list_workspaces', {})";
  const std::string save = "window.__QUILLMAR__.invoke('save_workspace', { workspace: {} })";
  const Case cases[] = {
      {"first list, then one asked for", true, list + "," + list,
       std::string(R"({"answers":[[{"id":"a","name":")") + "\xE2\x80\xA8" +
           R"("}],"bridge"],"sent":["list_workspaces"]})"},
      {"no early reply", false, list, R"({"answers":["bridge"],"sent":["list_workspaces"]})"},
      {"another command first", true, save + "," + list,
       R"({"answers":["bridge","bridge"],"sent":["save_workspace","list_workspaces"]})"},
      {"the update check first", true,
       "window.__QUILLMAR__.invoke('check_app_updates', {})," + list + "," + list,
       std::string(R"({"answers":["bridge",[{"id":"a","name":")") + "\xE2\x80\xA8" +
           R"("}],"bridge"],"sent":["check_app_updates","list_workspaces"]})"},
      {"arguments that are not an object", true,
       "window.__QUILLMAR__.invoke('list_workspaces', [])",
       R"({"answers":["bridge"],"sent":["list_workspaces"]})"},
  };
  const EarlyReply early{"list_workspaces", "[{\"id\":\"a\",\"name\":\"\xE2\x80\xA8\"}]"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    BootstrapPage page(c.early ? &early : nullptr);
    EXPECT_EQ(page.calls(c.calls), c.outcome);
  }
}

}  // namespace
}  // namespace quillmar::shell
