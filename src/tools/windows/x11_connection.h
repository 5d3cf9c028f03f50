// X11Connection: one connection to an X display with the EWMH and ICCCM atoms interned, and the
// bounded property reads the X11 window system is built from. Everything another client wrote
// (names, classes, lists) is read with a ceiling on its length and treated as outside input.
// Single-threaded.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/result.h"
#include "support/unique_handle.h"

namespace quillmar::tools {

// xcb replies are malloc'd blocks the caller frees.
template <class Reply>
using XcbReply = UniqueHandle<Reply, &std::free>;

class X11Connection {
 public:
  // Connects to $DISPLAY. The message says why there is no display to use.
  [[nodiscard]] static Result<std::unique_ptr<X11Connection>> open();
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  xcb_connection_t* connection() const { return connection_; }
  xcb_ewmh_connection_t* ewmh() { return &ewmh_; }
  int screen_number() const { return screen_number_; }
  const xcb_screen_t& screen() const { return *screen_; }
  xcb_window_t root() const { return screen_->root; }
  // Atoms EWMH's library does not intern.
  xcb_atom_t startup_id_atom() const { return startup_id_; }
  xcb_atom_t change_state_atom() const { return change_state_; }
  bool failed() const { return xcb_connection_has_error(connection_) != 0; }

  // Asks for a property of at most `max_units` units of its format (bytes for text, 32-bit
  // values for lists); `type` XCB_GET_PROPERTY_TYPE_ANY accepts any type. Send several, then take
  // their replies, to cross to the server once.
  xcb_get_property_cookie_t ask(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                std::uint32_t max_units);
  // The property's 32-bit values; empty when it is absent, of another format, or the window has
  // gone.
  std::vector<std::uint32_t> take_values(xcb_get_property_cookie_t cookie);
  // The property's bytes (format 8), with the type they came as; nullopt when it is absent.
  struct Bytes {
    std::string bytes;
    xcb_atom_t type = XCB_NONE;
  };
  std::optional<Bytes> take_bytes(xcb_get_property_cookie_t cookie);

  // One value of a root or window property, or nullopt.
  std::optional<std::uint32_t> value(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

  // A server timestamp for the requests that ask for one (a pager's close and activate).
  std::uint32_t server_time();

  // Whether the atom list `supported` (_NET_SUPPORTED) names `atom`.
  bool supports(xcb_atom_t atom);

 private:
  X11Connection() = default;
  Status initialise();

  xcb_connection_t* connection_ = nullptr;
  int screen_number_ = 0;
  const xcb_screen_t* screen_ = nullptr;
  xcb_ewmh_connection_t ewmh_{};
  bool ewmh_ready_ = false;
  xcb_atom_t startup_id_ = XCB_NONE;
  xcb_atom_t change_state_ = XCB_NONE;
  xcb_window_t clock_window_ = XCB_NONE;
  std::optional<std::vector<std::uint32_t>> supported_;
};

// Text of a STRING (Latin-1) or UTF8_STRING property as UTF-8, made safe for a reply.
std::string property_text(const X11Connection::Bytes& property, xcb_atom_t utf8_string);

}  // namespace quillmar::tools
