// Xlib queries of the test's display; a window that vanishes between two
// requests is an answer, not a fatal error.
#include "tests/game_app/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace game_app_test {

namespace {

// Answers questions about windows by asking the X server afresh each time: every public function
// opens its own connection and closes it on return. While a connection lives, this handler
// replaces the process-wide Xlib one, whose default would end the program on an error such as a
// window that has just gone. Failed requests then show up as return values, which the functions
// turn into 0, false or an empty rectangle. Title search walks down the window tree, and stacking
// walks up it to the root's children.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// $DISPLAY for one query, with X errors answered instead of ending the test.
class Connection {
 public:
  Connection() : display(XOpenDisplay(nullptr)) { previous = XSetErrorHandler(IgnoreError); }
  ~Connection() {
    // Closing flushes the remaining requests and can still deliver errors, so the old handler
    // returns only afterwards.
    if (display != nullptr) XCloseDisplay(display);
    XSetErrorHandler(previous);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Display* display;

 private:
  int (*previous)(Display*, XErrorEvent*) = nullptr;
};

std::vector<Window> ChildrenOf(Display* display, Window parent, Window* grandparent = nullptr) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> found;
  // A window that has gone gives no children and leaves grandparent untouched, so callers set it
  // to 0 beforehand.
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return found;
  found.assign(children, children + count);  // bottom of the stack first
  if (children != nullptr) XFree(children);
  if (grandparent != nullptr) *grandparent = up;
  return found;
}

Window Search(Display* display, Window window, const std::string& name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    const bool match = name == title;
    XFree(title);
    if (match) return window;
  }
  // Depth first, each window before its children; among siblings the lowest in the stack is tried
  // first.
  for (Window child : ChildrenOf(display, window)) {
    if (const Window found = Search(display, child, name)) return found;
  }
  return 0;
}

// The child of the root that holds window: itself, or its frame.
Window TopLevelOf(Display* display, Window window) {
  const Window root = DefaultRootWindow(display);
  for (Window current = window; current != 0;) {
    Window parent = 0;
    ChildrenOf(display, current, &parent);
    // The parent is 0 for the root itself and also when the query fails. A vanished window
    // therefore comes back as its own id, which is then not found among the root's children.
    if (parent == root || parent == 0) return current;
    current = parent;
  }
  return 0;
}

}  // namespace

XWindowId FindWindowTitled(const std::string& name) {
  Connection connection;
  if (connection.display == nullptr) return 0;
  return Search(connection.display, DefaultRootWindow(connection.display), name);
}

bool IsOnScreen(XWindowId window) {
  Connection connection;
  XWindowAttributes attributes{};
  return connection.display != nullptr && window != 0 &&
         XGetWindowAttributes(connection.display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool StacksAbove(XWindowId upper, XWindowId lower) {
  Connection connection;
  if (connection.display == nullptr) return false;
  const Window upperTop = TopLevelOf(connection.display, upper);
  const Window lowerTop = TopLevelOf(connection.display, lower);
  int upperIndex = -1, lowerIndex = -1, index = 0;
  for (Window child : ChildrenOf(connection.display, DefaultRootWindow(connection.display))) {
    if (child == upperTop) upperIndex = index;
    if (child == lowerTop) lowerIndex = index;
    ++index;
  }
  // A higher index is nearer the top: 5 stands above 2. Both windows must be found, as lowerIndex
  // is at least 0 and upperIndex is greater. Two windows inside one frame do not count as stacked.
  return upperTop != lowerTop && upperIndex > lowerIndex && lowerIndex >= 0;
}

bool WindowManagerRunning() {
  Connection connection;
  if (connection.display == nullptr) return false;
  // True asks for an existing atom only; None means no client has ever named it on this server.
  const Atom check = XInternAtom(connection.display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(connection.display, DefaultRootWindow(connection.display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &remaining, &data);
  if (data != nullptr) XFree(data);
  // A missing property also returns Success, with type None and no items, so type and count have
  // to be checked too.
  return status == Success && type == XA_WINDOW && count == 1;
}

bool RequestClose(XWindowId window) {
  Connection connection;
  if (connection.display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection.display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection.display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server passes the event to the client that created the window.
  // True means the request was sent, not that the window has closed.
  const bool sent = XSendEvent(connection.display, window, False, NoEventMask, &event) != 0;
  // Waits for the server, so an error for this window arrives while the handler is still in place.
  XSync(connection.display, False);
  return sent;
}

ScreenRect WindowRect(XWindowId window) {
  Connection connection;
  ScreenRect rect;
  XWindowAttributes attributes{};
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a frame, so the corner is
  // translated to root coordinates instead.
  if (connection.display == nullptr ||
      XGetWindowAttributes(connection.display, window, &attributes) == 0 ||
      XTranslateCoordinates(connection.display, window, DefaultRootWindow(connection.display), 0, 0, &rect.x, &rect.y,
                            &child) == 0) {
    return {};
  }
  rect.width = attributes.width;
  rect.height = attributes.height;
  return rect;
}

}  // namespace game_app_test
