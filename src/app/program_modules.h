// The `quillmar` executable is a small front: it links only GLib and GIO, and loads the rest as
// modules found beside it (in the build tree) or in its library folder (once installed). The
// command-line module carries `invoke`, the subcommands and the whole backend; the desktop module
// adds the window and the web engine. Kept apart, the command line never loads GTK or WebKit, a
// second start with a link loads neither module, and the desktop module's symbols are looked up
// past only a handful of libraries (a large global scope made loading it about 100 ms slower).
#pragma once

#include <string>

namespace quillmar::app {

inline constexpr char kCommandLineModuleFile[] = "quillmar-command-line.so";
inline constexpr char kCommandLineRunSymbol[] = "quillmar_run_command_line";
inline constexpr char kDesktopModuleFile[] = "quillmar-desktop.so";
inline constexpr char kDesktopRunSymbol[] = "quillmar_run_desktop";
// The command-line module's answer when the arguments are not its own: the application runs.
inline constexpr int kNotACommandLine = -1;
using ModuleRun = int (*)(int argc, char** argv);

// Loads `file` and returns its `symbol`; nullptr with `failure` set when it cannot.
ModuleRun load_module_entry(const char* file, const char* symbol, std::string& failure);

}  // namespace quillmar::app
