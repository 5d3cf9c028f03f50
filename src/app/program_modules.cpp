#include "app/program_modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "support/running_program.h"

namespace quillmar::app {

ModuleRun load_module_entry(const char* file, const char* symbol, std::string& failure) {
  const auto found = running_program();
  if (!found.ok()) {
    failure = "cannot find the program's own file: " + found.error();
    return nullptr;
  }
  const auto& program = *found;
  std::error_code error;
  // Beside the program in the build tree; QUILLMAR_MODULE_DIR (relative to the program's folder)
  // once installed.
  for (const auto& folder : {program.parent_path(), program.parent_path() / QUILLMAR_MODULE_DIR}) {
    const auto module = folder / file;
    if (!std::filesystem::exists(module, error)) continue;
    // Loaded for the rest of the process: its threads and exit handlers live in it.
    void* handle = ::dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
      failure = ::dlerror();
      return nullptr;
    }
    if (auto* entry = reinterpret_cast<ModuleRun>(::dlsym(handle, symbol))) return entry;
    failure = module.string() + " has no " + symbol;
    return nullptr;
  }
  failure = std::string(file) + " is missing beside " + program.string();
  return nullptr;
}

}  // namespace quillmar::app
