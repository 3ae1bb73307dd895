// The tools that give a test a virtual X display and drive it.
#pragma once

// Whether xvfb-run (with the xauth it needs) and xdotool are on the PATH.
bool virtual_display_tools();
constexpr const char* VIRTUAL_DISPLAY_TOOLS = "needs xvfb-run, xauth and xdotool";
