// The second start with a link: when the program is already running in this session, the links on
// the command line are handed to it over the session bus (org.freedesktop.Application.Open, which
// the running GApplication serves) and this process ends, before anything of the window, the web
// engine or the database is loaded.
#pragma once

#include <optional>
#include <string_view>

namespace quillmar::app {

// Returns the exit status when the links were handed over; nothing when this start must run the
// program itself: no running instance, arguments other than links, or no session bus. Links of
// `link_scheme` are handed over as they were given.
std::optional<int> hand_links_to_running_instance(int argc, char** argv,
                                                  std::string_view application_id,
                                                  const char* link_scheme);

}  // namespace quillmar::app
