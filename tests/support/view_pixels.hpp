// Pixels read back at world points of a view, for the tests that check where elements show.
#pragma once
#include "common/point.hpp"

// The adapter's value of the pixel onto which the view maps the world point.
int pixel_at(const char* view, qv::Point world);
// The adapter's value for a colour index.
int adapter_value(int color_index);
