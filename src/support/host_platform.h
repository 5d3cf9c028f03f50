// What the backend must know of the system this build runs on: the programs that stand in for the
// system's own helpers, and where Firefox keeps its files and how its process is named. There is
// one definition per platform, chosen by the build (host_platform_linux.cpp); the modules read it
// and never test the platform themselves. Any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillmar::host_platform {

// The program that opens addresses, files and applications; it takes the arguments of `open`.
std::string opener_program();

// The program that runs the built-in tab script for a browser (`-l JavaScript -e SCRIPT ID`).
std::string tab_host_program();

// An extended regular expression matching the whole name of Firefox's main process.
std::string firefox_process_pattern();

// Firefox's profile folders below `home`, in the order they are looked for.
std::vector<std::filesystem::path> firefox_profile_roots(const std::filesystem::path& home);

// Firefox's own folder below `home` where the system has one fixed place for it; nullopt where
// its profiles may sit in any of several roots.
std::optional<std::filesystem::path> firefox_folder(const std::filesystem::path& home);

}  // namespace quillmar::host_platform
