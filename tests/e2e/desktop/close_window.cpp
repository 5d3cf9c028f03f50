// close_window TITLE: asks the visible top-level window named TITLE to close, as a window
// manager's close button does (a WM_DELETE_WINDOW message), on the display of $DISPLAY.
// Exit status 0 once asked, 1 when no such window is found.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {

// Searches depth first below `parent`, which is not itself tested, and returns 0 when nothing
// matches. A failed query counts as a window without children.
Window find_window(Display* display, Window parent, const char* title) {
  Window root = 0;
  Window ignored = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &ignored, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes{};
    // A window without a name is skipped, but its children are still searched below.
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (std::strcmp(name, title) == 0 &&
          XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable)
        found = children[i];
      XFree(name);
    }
    // Many window managers wrap a program's window in a frame, so the titled window may lie deeper
    // than the root's direct children.
    if (found == 0) found = find_window(display, children[i], title);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage has its own status, 2, apart from the 1 of a failed search or display.
  if (argc != 2) {
    std::fprintf(stderr, "usage: close_window TITLE\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "close_window: cannot open the display\n");
    return 1;
  }
  const Window window = find_window(display, DefaultRootWindow(display), argv[1]);
  if (window == 0) {
    std::fprintf(stderr, "close_window: no visible window named \"%s\"\n", argv[1]);
    XCloseDisplay(display);
    return 1;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 makes Xlib read the data as longs, so the protocol atom and the time go into data.l.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the X server delivers the event to the client that created the
  // window.
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}
