// The desktop module's entry point, shared by the module and the program that loads it.
#pragma once

namespace quillmar::app {

inline constexpr char kDesktopModuleFile[] = "quillmar-desktop.so";
inline constexpr char kDesktopRunSymbol[] = "quillmar_run_desktop";
using DesktopRun = int (*)(int argc, char** argv);

}  // namespace quillmar::app
