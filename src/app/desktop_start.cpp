#include "app/desktop_start.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/desktop_module.h"
#include "app/link_handoff.h"
#include "platform/shell/shell_configuration.h"
#include "support/startup_marks.h"

namespace quillmar::app {
namespace {

// The module's place, relative to the program: beside it in the build tree, QUILLMAR_MODULE_DIR
// (relative to the program's folder) once installed.
void* load_desktop_module(std::string& failure) {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    failure = "cannot find the program's own file: " + error.message();
    return nullptr;
  }
  for (const auto& folder : {program.parent_path(), program.parent_path() / QUILLMAR_MODULE_DIR}) {
    const auto module = folder / kDesktopModuleFile;
    if (!std::filesystem::exists(module, error)) continue;
    if (void* handle = ::dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL)) return handle;
    failure = ::dlerror();
    return nullptr;
  }
  failure = std::string(kDesktopModuleFile) + " is missing beside " + program.string();
  return nullptr;
}

}  // namespace

int start_desktop(int argc, char** argv) {
  if (auto handed = hand_links_to_running_instance(argc, argv, shell::kApplicationIdentifier))
    return *handed;
  std::string failure;
  void* module = load_desktop_module(failure);
  if (module == nullptr) {
    std::cerr << "error while running Quillmar: cannot load the desktop module: " << failure << '\n';
    return 1;
  }
  startup_marks::mark("desktop module loaded");
  auto* run = reinterpret_cast<DesktopRun>(::dlsym(module, kDesktopRunSymbol));
  if (run == nullptr) {
    std::cerr << "error while running Quillmar: the desktop module has no entry point\n";
    return 1;
  }
  // The module stays loaded until the process ends: its threads and exit handlers live in it.
  return run(argc, argv);
}

}  // namespace quillmar::app
