// `quillmar --search-provider`: answers the desktop's own search from the library. D-Bus starts
// it on demand (no window opens); it serves GNOME Shell's org.gnome.Shell.SearchProvider2 and
// KRunner's org.kde.krunner1 under one bus name, and ends after a minute without calls or when
// the bus goes away. Choosing a result runs `quillmar launch` on it, the launch a pinned entry
// runs; "launch search" opens the window with the search filled in.
#pragma once

#include "session/services.h"

namespace quillmar::app {

inline constexpr char kSearchProviderOption[] = "--search-provider";

// Runs until idle; the exit status of the process.
int run_search_providers(const session::PlatformServices& platform);

}  // namespace quillmar::app
