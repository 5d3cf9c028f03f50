// `discover`: the installed applications of the computer, found by walking the application
// folders, joined with the running ones and sorted by name. Blocking worker only: it reads the
// file system and asks the platform for running applications.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

#include "discovery/installed_application.h"
#include "discovery/running_applications.h"
#include "support/result.h"

namespace quillmar::discovery {

inline constexpr std::size_t kMaxScanLocations = 12000;
inline constexpr std::size_t kMaxScanWarnings = 12;
inline constexpr int kMaxListedDepth = 4;

// Walks `roots` in order: bundles and desktop entries down to depth 5 below a root, each
// location handled once (by its canonical path), hidden entries skipped, bundles not descended
// into, at most kMaxScanLocations locations in all. Unsorted, in the order found.
DiscoveryResult scan(std::span<const std::filesystem::path> roots);

// HOME must be set and UTF-8 ("Home directory unavailable"); then scans application_roots() and
// adds the running applications that the scan did not find.
[[nodiscard]] Result<DiscoveryResult> discover(RunningApplicationSource& running_source);

}  // namespace quillmar::discovery
