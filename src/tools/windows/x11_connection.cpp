/*
 * Opens the display, interns atoms and reads window properties in two halves: ask() sends a
 * request and returns a cookie, and the take_ functions wait for its reply and check the format.
 * initialise() has to succeed first, because it fills in the screen and atoms the other methods
 * use. The clock window and the list of supported atoms are made on first use and then kept.
 * Failed reads come back as empty values, so only failed() tells a lost connection from an absent
 * property.
 */
#include "tools/windows/x11_connection.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/display_text.h"
#include "support/utf8.h"
#include "tools/windows/window_snapshot.h"

namespace quillmar::tools {

namespace {

constexpr char kNoDisplay[] = "No X11 display and no GNOME Shell window service in this session";

// Waits for the server on each call. The 0 makes the server create an unknown atom, so XCB_NONE
// here means that the request itself failed.
xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
  XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : XCB_NONE;
}

}  // namespace

Result<std::unique_ptr<X11Connection>> X11Connection::open() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return Error{kNoDisplay};
  std::unique_ptr<X11Connection> x11(new X11Connection());
  x11->connection_ = xcb_connect(nullptr, &x11->screen_number_);
  // xcb_connect does not return null on failure but a connection in an error state, which still
  // has to be disconnected; the destructor does that on this early return.
  if (xcb_connection_has_error(x11->connection_) != 0) {
    return Error{"The X11 display " + display_text(display) + " cannot be opened"};
  }
  if (auto ready = x11->initialise(); !ready.ok()) return ready.take_error();
  return x11;
}

Status X11Connection::initialise() {
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // Screen 1 takes one step. A number past the last screen runs rem down to 0, which the next
  // check reports.
  for (int index = 0; screens.rem > 0 && index < screen_number_; ++index) {
    xcb_screen_next(&screens);
  }
  if (screens.rem == 0)
    return Error{"The X11 display has no screen " + std::to_string(screen_number_)};
  screen_ = screens.data;
  auto* cookies = xcb_ewmh_init_atoms(connection_, &ewmh_);
  if (xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr) == 0) {
    return Error{"The X11 display does not answer"};
  }
  // Set only once the replies are in, so that the destructor wipes ewmh_ only after it was filled.
  ewmh_ready_ = true;
  startup_id_ = intern(connection_, "_NET_STARTUP_ID");
  change_state_ = intern(connection_, "WM_CHANGE_STATE");
  // intern() turns a dropped connection into XCB_NONE, so the drop has to be looked for here.
  if (failed()) return Error{"The X11 display closed the connection"};
  return {};
}

X11Connection::~X11Connection() {
  if (ewmh_ready_) xcb_ewmh_connection_wipe(&ewmh_);
  xcb_disconnect(connection_);
}

// The server counts the limit in 4-byte units whatever the property's format, so a caller with a
// limit in bytes divides it by 4.
xcb_get_property_cookie_t X11Connection::ask(xcb_window_t window, xcb_atom_t property,
                                             xcb_atom_t type, std::uint32_t max_units) {
  return xcb_get_property(connection_, 0, window, property, type, 0, max_units);
}

std::vector<std::uint32_t> X11Connection::take_values(xcb_get_property_cookie_t cookie) {
  XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: a reply of 8 bytes holds two values.
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::vector<std::uint32_t>(values, values + std::max(count, 0));
}

std::optional<X11Connection::Bytes> X11Connection::take_bytes(xcb_get_property_cookie_t cookie) {
  XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
  // An absent property has format 0. One of another type than was asked for keeps its format but
  // carries no data, so it can pass this test as an empty string with its real type.
  if (!reply || reply->format != 8) return std::nullopt;
  const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
  const int length = xcb_get_property_value_length(reply.get());
  return Bytes{std::string(bytes, std::max(length, 0)), reply->type};
}

std::optional<std::uint32_t> X11Connection::value(xcb_window_t window, xcb_atom_t property,
                                                  xcb_atom_t type) {
  const auto values = take_values(ask(window, property, type, 1));
  if (values.empty()) return std::nullopt;
  return values.front();
}

// Blocks for up to about a second, and falls back to XCB_CURRENT_TIME if no notification arrives.
std::uint32_t X11Connection::server_time() {
  // The server stamps the PropertyNotify of a change to a window of our own: an empty append to
  // an unmapped window nobody else looks at.
  if (clock_window_ == XCB_NONE) {
    clock_window_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, clock_window_, root(), -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
  }
  xcb_change_property(connection_, XCB_PROP_MODE_APPEND, clock_window_, ewmh_._NET_WM_NAME,
                      ewmh_.UTF8_STRING, 8, 0, nullptr);
  // Polling does not send buffered requests, so without the flush the loop would wait for an event
  // nobody caused.
  xcb_flush(connection_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < deadline && !failed()) {
    // Events other than the clock window's are dropped here, so no other code can count on
    // receiving them from this connection.
    XcbReply<xcb_generic_event_t> event(xcb_poll_for_event(connection_));
    if (!event) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    // The top bit only marks events sent by another client; masking it leaves the event's type.
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      if (notify->window == clock_window_) return notify->time;
    }
  }
  return XCB_CURRENT_TIME;
}

bool X11Connection::supports(xcb_atom_t atom) {
  // The list is read once per connection. An empty or failed read is kept too, and then every
  // later call answers false.
  if (!supported_) supported_ = take_values(ask(root(), ewmh_._NET_SUPPORTED, XCB_ATOM_ATOM, 4096));
  return std::find(supported_->begin(), supported_->end(), atom) != supported_->end();
}

std::string property_text(const X11Connection::Bytes& property, xcb_atom_t utf8_string) {
  if (property.type == utf8_string) return outside_text(property.bytes);
  // ICCCM's STRING is Latin-1; each byte is the code point of the same number.
  std::string utf8_text;
  // Byte 0xE9 becomes code point U+00E9, written as C3 A9. The unsigned type keeps bytes above
  // 0x7F from turning negative.
  for (unsigned char byte : property.bytes) utf8::append(utf8_text, byte);
  return outside_text(utf8_text);
}

}  // namespace quillmar::tools
