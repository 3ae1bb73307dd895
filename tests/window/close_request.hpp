// Closing a window as a window manager does when its close box is clicked.
#pragma once
#include <string>

// Sends the window (an X window id, as xdotool prints it) WM_DELETE_WINDOW in a WM_PROTOCOLS
// message. False when the display or the id cannot be used.
bool request_close(const std::string& window);
