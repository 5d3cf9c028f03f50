/*
 * Tests the scope's name as a pure function, then the whole launch by running the real
 * quillmar-open against a private session bus. The fixture starts that bus and writes a desktop
 * entry whose program is a private copy of sleep. open_entry runs the tool and, while waiting,
 * dispatches bus calls to FakeServiceManager on the same thread. fixture_processes then finds the
 * launched program through /proc, so that its process ID can be compared with the one the manager
 * recorded.
 */
#include "tools/open/transient_scope.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>
#include <vector>

#include "platform/linux/glib_handles.h"
#include "support/testing/temp_folder.h"

namespace quillmar::tools {
namespace {

namespace fs = std::filesystem;
using platform::GObjectHandle;

TEST(ApplicationScopeNameTest, EscapesTheIdAsSystemdDoes) {
  struct Case {
    const char* description;
    std::string id;
    // The expected name with "0a1b" as the random part. "firefox-esr.desktop" loses its suffix and
    // its own dash becomes \x2d, so the plain dashes left are the separators.
    std::string name;
  } cases[] = {
      {"reverse-DNS id", "org.example.Editor.desktop", "app-org.example.Editor-0a1b.scope"},
      {"dash in the id", "firefox-esr.desktop", "app-firefox\\x2desr-0a1b.scope"},
      {"without the suffix", "chromium", "app-chromium-0a1b.scope"},
      {"space and leading dot", ".my app", "app-\\x2emy\\x20app-0a1b.scope"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(application_scope_name(c.id, "0a1b"), c.name);
  }
}

// The user's service manager as quillmar-open sees it: the systemd1 name on a private session
// bus, answering StartTransientUnit and recording what it was asked. (No user manager can run
// inside the test; the bus and the call are real.)
class FakeServiceManager {
 public:
  // Opens a connection of its own to `address` instead of sharing the process-wide one. The
  // message bus flag makes GDBus register with the bus daemon, without which no name could be
  // requested.
  explicit FakeServiceManager(const char* address) {
    bus_.reset(g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
    // GDBus checks an incoming call against these argument types and answers a mismatch with an
    // error before on_call runs, so they must match the "(ssa(sv)a(sa(sv)))" that
    // start_in_application_scope sends.
    static const char kInterface[] =
        "<node><interface name='org.freedesktop.systemd1.Manager'>"
        "<method name='StartTransientUnit'><arg type='s' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='a(sv)' direction='in'/>"
        "<arg type='a(sa(sv))' direction='in'/><arg type='o' direction='out'/></method>"
        "</interface></node>";
    node_ = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable kVTable = {
        &FakeServiceManager::on_call, nullptr, nullptr, {}};
    // Registered before the name is requested, so that whoever sees the name owned also finds the
    // object behind it.
    g_dbus_connection_register_object(bus_.get(), "/org/freedesktop/systemd1", node_->interfaces[0],
                                      &kVTable, this, nullptr, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(
        bus_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.systemd1", 0u), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply != nullptr) g_variant_unref(reply);
  }
  ~FakeServiceManager() { g_dbus_node_info_unref(node_); }

  // Stays empty until a call arrives, which lets a test tell "never asked" from "asked with a
  // wrong name".
  std::optional<std::string> unit_name;
  std::vector<guint32> pids;

 private:
  // Runs when the main context of the thread that registered the object is iterated, which
  // open_entry does while it waits.
  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto& manager = *static_cast<FakeServiceManager*>(self);
    const gchar* name = nullptr;
    GVariantIter* properties = nullptr;
    // "&s" borrows the string from `parameters`, and a null pointer skips a value. The iterator is
    // allocated here and freed below.
    g_variant_get(parameters, "(&s&sa(sv)@a(sa(sv)))", &name, nullptr, &properties, nullptr);
    manager.unit_name = name;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The loop call releases the previous `value` on each round, so leaving the loop early would
    // leak the current one.
    while (g_variant_iter_loop(properties, "(&sv)", &key, &value)) {
      if (std::string_view(key) != "PIDs") continue;
      gsize count = 0;
      // The numbers lie inside `value`, so they are copied out before the next round releases it.
      const auto* items =
          static_cast<const guint32*>(g_variant_get_fixed_array(value, &count, sizeof(guint32)));
      manager.pids.assign(items, items + count);
    }
    g_variant_iter_free(properties);
    // The caller blocks until this answer; without it, quillmar-open would wait out its 2000 ms
    // limit.
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(o)", "/org/freedesktop/systemd1/job/1"));
  }

  GObjectHandle<GDBusConnection> bus_;
  GDBusNodeInfo* node_ = nullptr;
};

class TransientScopeTest : public ::testing::Test {
 protected:
  TransientScopeTest() {
    bus_.reset(g_test_dbus_new(G_TEST_DBUS_NONE));
    g_test_dbus_up(bus_.get());  // sets DBUS_SESSION_BUS_ADDRESS for the programs started here
    // Links in /proc/<pid>/exe hold resolved paths, so the folder is resolved too; otherwise a
    // temporary folder behind a symbolic link would never match.
    root_ = fs::canonical(temp_.path());
    program_ = root_ / "fixture-app";
    // A copy at a path of its own tells the fixture's processes from any other sleep on the
    // machine.
    fs::copy_file("/bin/sleep", program_);
    entry_ = root_ / "org.example.Fixture.desktop";
    std::ofstream(entry_) << "[Desktop Entry]\nType=Application\nName=Fixture\nExec="
                          << program_.string() << " 30\n";
    // Executable and the user's own: a launcher the desktop trusts outside the application folders.
    fs::permissions(entry_, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }
  // The fixture program would sleep for 30 seconds, so it is killed here. Only processes that
  // fixture_processes has found are in the list.
  ~TransientScopeTest() override {
    for (const pid_t pid : started_) ::kill(pid, SIGKILL);
    g_test_dbus_down(bus_.get());
  }

  // Runs quillmar-open on the fixture entry, serving the bus meanwhile; its exit status.
  int open_entry() {
    const std::string open = std::string(QUILLMAR_BINARY_DIR) + "/bin/quillmar-open";
    std::vector<gchar*> argv = {const_cast<gchar*>(open.c_str()),
                                const_cast<gchar*>(entry_.c_str()), nullptr};
    GPid child = 0;
    // Without the do-not-reap flag GLib would take care of the child itself, and waitpid could not
    // collect its status.
    EXPECT_TRUE(g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                              nullptr, &child, nullptr));
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls instead of blocking: the child may be waiting for an answer that only this thread can
    // give.
    while (::waitpid(child, &status, WNOHANG) != child) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return -1;
      }
      // FALSE returns at once when nothing is pending, so the child's exit and the deadline are
      // still checked.
      g_main_context_iteration(nullptr, FALSE);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal has no exit status and gives -1, as a timeout does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The processes running the fixture program, waiting until one has started.
  std::vector<pid_t> fixture_processes() {
    std::vector<pid_t> found;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (found.empty() && std::chrono::steady_clock::now() < deadline) {
      for (const auto& process : fs::directory_iterator("/proc")) {
        std::error_code error;
        // Entries without a readable "exe" (plain files, ended processes, other users' processes)
        // give an empty path and do not match. /proc/self leads to the test program, so std::stoi
        // sees only numeric names.
        if (fs::read_symlink(process.path() / "exe", error) == program_) {
          found.push_back(std::stoi(process.path().filename().string()));
        }
      }
      if (found.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    started_.insert(started_.end(), found.begin(), found.end());
    return found;
  }

  GObjectHandle<GTestDBus> bus_;
  quillmar::testing::TempFolder temp_;
  fs::path root_;
  fs::path program_;
  fs::path entry_;
  std::vector<pid_t> started_;
};

// The manager is created first, so the name is already owned when quillmar-open makes its call.
// The 16 hexadecimal digits are two 32-bit random numbers of eight digits each.
TEST_F(TransientScopeTest, AStartedApplicationGetsAScopeOfItsOwn) {
  FakeServiceManager manager(g_test_dbus_get_bus_address(bus_.get()));
  ASSERT_EQ(open_entry(), 0);
  const auto running = fixture_processes();
  // Must hold before running[0] is read below.
  ASSERT_EQ(running.size(), 1u);
  ASSERT_TRUE(manager.unit_name.has_value()) << "no scope was asked for";
  EXPECT_TRUE(std::regex_match(*manager.unit_name,
                               std::regex(R"(app-org\.example\.Fixture-[0-9a-f]{16}\.scope)")))
      << *manager.unit_name;
  EXPECT_EQ(manager.pids, std::vector<guint32>{static_cast<guint32>(running[0])});
}

// Nobody owns the systemd1 name on this bus, so the scope request fails. The exit status must
// still be 0 and the program must run.
TEST_F(TransientScopeTest, WithoutAServiceManagerTheApplicationStartsAsBefore) {
  ASSERT_EQ(open_entry(), 0);
  EXPECT_EQ(fixture_processes().size(), 1u);
}

}  // namespace
}  // namespace quillmar::tools
