/*
 * Asks a window to close through an X connection opened for that one message.
 */
#include "window/close_request.hpp"

#include <X11/Xlib.h>

#include <cstdlib>

bool request_close(const std::string& window) {
  char* end = nullptr;
  const Window id = std::strtoul(window.c_str(), &end, 10);
  // An empty text also leaves end at the terminator, so it needs its own test.
  if (window.empty() || *end) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = id;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, id, False, NoEventMask, &event);
  XCloseDisplay(display);  // sends what is queued
  // Non-zero means the event could be encoded, not that the window has closed.
  return sent != 0;
}
