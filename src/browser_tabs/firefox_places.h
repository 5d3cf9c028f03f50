// Where Firefox keeps its files on this system and how its main process is named. One definition
// per platform, chosen by the build (firefox_places_linux.cpp); the readers never test the
// platform themselves. Any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillmar::browser_tabs::firefox_places {

// An extended regular expression matching the whole name of Firefox's main process.
std::string process_pattern();

// Firefox's profile folders below `home`, in the order they are looked for.
std::vector<std::filesystem::path> profile_roots(const std::filesystem::path& home);

// Firefox's own folder below `home` where the system has one fixed place for it; nullopt where
// its profiles may sit in any of several roots.
std::optional<std::filesystem::path> own_folder(const std::filesystem::path& home);

}  // namespace quillmar::browser_tabs::firefox_places
