// The tools that give a test a virtual X display and drive it.
#pragma once

// Whether xvfb-run (with the xauth it needs), xdotool and xwd are on the PATH.
bool virtual_display_tools();
constexpr const char* VIRTUAL_DISPLAY_TOOLS = "needs xvfb-run, xauth, xdotool and xwd";

// Without a display, runs the current test again inside a virtual X server, records its
// outcome as this test's and gives true: the caller then returns. False with a display.
bool run_under_xvfb();
