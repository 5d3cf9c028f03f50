#include "platform/linux/running_applications_linux.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/running_program.h"
#include "support/testing/temp_folder.h"

extern char** environ;

namespace quillmar::platform_linux {
namespace {

namespace fs = std::filesystem;

// A desktop entry in a private XDG data folder whose Exec is a copy of `sleep`, started for real;
// and an entry for this very test program, which must never be listed. (That entry's ID is not
// the program's own: the web engine's sandboxed processes of any Quillmar running beside the test
// name that ID, and would rightly be listed under it.)
TEST(LinuxRunningApplicationsTest, ListsTheFixtureApplicationButNeverItself) {
  quillmar::testing::TempFolder temp;
  const auto root = fs::canonical(temp.path());
  const auto entries = root / "data" / "applications";
  fs::create_directories(entries);
  fs::create_directories(root / "dirs");
  const auto program = root / "fixture-app";
  fs::copy_file("/bin/sleep", program);
  std::ofstream(entries / "org.example.Fixture.desktop")
      << "[Desktop Entry]\nType=Application\nName=Fixture\nName[de]=Vorrichtung\nExec="
      << program.string() << " 60\n";
  std::ofstream(entries / "org.example.Hidden.desktop")
      << "[Desktop Entry]\nType=Application\nName=Agent\nNoDisplay=true\nExec=" << program.string()
      << "\n";
  std::ofstream(entries / "org.example.ThisTest.desktop")
      << "[Desktop Entry]\nType=Application\nName=This Test\nExec="
      << running_program().value().string() << "\n";
  // GIO reads these once, on its first use in this process.
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_DATA_DIRS", (root / "dirs").c_str(), 1);

  pid_t child = 0;
  std::string path = program.string();
  char* arguments[] = {path.data(), const_cast<char*>("60"), nullptr};
  ASSERT_EQ(posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments, environ), 0);
  // Until it has called exec, the child is still a copy of this program.
  const auto child_program = "/proc/" + std::to_string(child) + "/exe";
  std::error_code error;
  while (fs::read_symlink(child_program, error) != program) std::this_thread::yield();

  const auto listed = LinuxRunningApplications().list();
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);

  std::string names;
  for (const auto& application : listed) names += application.bundle_path.value_or("?") + " ";
  ASSERT_EQ(listed.size(), 1u) << names;
  EXPECT_EQ(listed[0].bundle_path, (entries / "org.example.Fixture.desktop").string());
  EXPECT_EQ(listed[0].bundle_id, "org.example.Fixture");
  EXPECT_EQ(listed[0].localized_name, "Fixture");
  EXPECT_TRUE(listed[0].regular);
  EXPECT_FALSE(listed[0].terminated);
}

}  // namespace
}  // namespace quillmar::platform_linux
