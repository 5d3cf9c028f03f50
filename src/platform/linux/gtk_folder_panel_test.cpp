// The real GTK open panel, answered through the keyboard with xdotool on the test's display.
#include "platform/linux/gtk_folder_panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace quillmar::platform {
namespace {

namespace fs = std::filesystem;

// Answers the panel window named `title` with `steps`, shell commands in which $W is the panel's
// window. Keys are sent to that window directly: Xvfb has no window manager to give it focus.
void answer_panel(const std::string& title, const std::string& steps) {
  // The window title is matched as a regular expression; ours have no special characters.
  const std::string find =
      "W=$(xdotool search --sync --onlyvisible --name '^" + title + "$' | head -n 1); sleep 0.5; ";
  const std::string command = find + steps;
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "xdotool failed: " << command;
  // A panel the steps did not close is cancelled, so that the test fails instead of hanging.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const std::string close =
      "for W in $(xdotool search --onlyvisible --name '^" + title +
      "$'); do xdotool windowfocus --sync $W key Escape; done >/dev/null 2>&1";
  std::system(close.c_str());
}

// Steps that type `path` into the panel's location entry and press the confirm button at the
// bottom right.
std::string type_location(const std::string& path) {
  return "xdotool windowfocus --sync $W key ctrl+l sleep 0.5 type --delay 20 '" + path +
         "'; sleep 0.7; eval $(xdotool getwindowgeometry --shell $W); "
         "xdotool mousemove --window $W $((WIDTH - 65)) $((HEIGHT - 24)) click 1";
}

class GtkFolderPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    root_ = fs::temp_directory_path() / ("quillmar-panel-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Alpha");
    fs::create_directories(root_ / "Beta Two");
    fs::create_directory_symlink(root_ / "Alpha", root_ / "Link");
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window_, "Quillmar");
    gtk_widget_show(GTK_WIDGET(window_));
  }
  void TearDown() override {
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
    if (!root_.empty()) fs::remove_all(root_);
  }

  static folder_selection::FolderPanelOptions add_folders_options() {
    folder_selection::FolderPanelOptions options;
    options.title = "Add Folders";
    options.prompt = "Add Folders";
    options.message = "Choose folders to open with this workspace.";
    return options;
  }

  folder_selection::FolderPanelResult run_panel(const std::string& keys) {
    auto options = add_folders_options();
    options.starting_folder = root_.string();
    return run_panel(options, keys);
  }

  folder_selection::FolderPanelResult run_panel(const folder_selection::FolderPanelOptions& options,
                                                const std::string& keys) {
    GtkFolderPanel panel([this] { return window_; });
    std::thread answerer(answer_panel, options.title, keys);
    auto result = panel.run(options);
    answerer.join();
    return result;
  }

  std::string uri_of(const fs::path& path) { return "file://" + path.string(); }

  fs::path root_;
  GtkWindow* window_ = nullptr;
};

TEST_F(GtkFolderPanelTest, CancelReportsCanceledWithNoLocations) {
  const auto result = run_panel("xdotool windowfocus --sync $W key Escape");
  EXPECT_TRUE(result.canceled);
  EXPECT_TRUE(result.uris.empty());
}

TEST_F(GtkFolderPanelTest, ReturnsTheFolderTypedIntoTheLocation) {
  const auto result = run_panel(type_location((root_ / "Alpha").string()));
  EXPECT_FALSE(result.canceled);
  EXPECT_EQ(result.uris, std::vector<std::string>{uri_of(root_ / "Alpha")});
}

TEST_F(GtkFolderPanelTest, FollowsASymbolicLinkToItsFolder) {
  const auto result = run_panel(type_location((root_ / "Link").string()));
  EXPECT_FALSE(result.canceled);
  EXPECT_EQ(result.uris, std::vector<std::string>{uri_of(root_ / "Alpha")});
}

TEST_F(GtkFolderPanelTest, ReturnsSeveralFoldersInThePanelsOrder) {
  // Select every entry of the starting folder (a click into the list, then Ctrl+A), then press
  // the confirm button at the bottom right.
  const auto result = run_panel(
      "xdotool windowfocus --sync $W mousemove --window $W 200 83 click 1 sleep 0.3 key ctrl+a "
      "sleep 0.5; "
      "eval $(xdotool getwindowgeometry --shell $W); "
      "xdotool mousemove --window $W $((WIDTH - 65)) $((HEIGHT - 24)) click 1");
  EXPECT_FALSE(result.canceled);
  EXPECT_EQ(result.uris,
            (std::vector<std::string>{uri_of(root_ / "Alpha"), uri_of(root_ / "Beta%20Two"),
                                      uri_of(root_ / "Alpha")}));
}

// The Firefox folder panel's settings: one folder at most, opening in the given folder.
TEST_F(GtkFolderPanelTest, SingleFolderPanelStartsInItsStartingFolder) {
  const fs::path firefox = root_ / "Library" / "Application Support" / "Firefox";
  fs::create_directories(firefox / "Profiles");
  fs::create_directories(firefox / "Crash Reports");
  folder_selection::FolderPanelOptions options;
  options.title = "Allow Access";
  options.prompt = "Allow Access";
  options.message =
      "Select the Firefox folder to read its saved open tabs. Quillmar does not import passwords, "
      "history, or "
      "private tabs.";
  options.multiple_selection = false;
  options.starting_folder = firefox.string();
  // Confirming with nothing selected chooses the folder the panel shows: its starting folder.
  const auto result =
      run_panel(options,
                "eval $(xdotool getwindowgeometry --shell $W); "
                "xdotool mousemove --window $W $((WIDTH - 50)) $((HEIGHT - 24)) click 1");
  EXPECT_FALSE(result.canceled);
  EXPECT_EQ(result.uris,
            std::vector<std::string>{uri_of(root_ / "Library/Application%20Support/Firefox")});
}

}  // namespace
}  // namespace quillmar::platform
