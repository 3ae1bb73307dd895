// A small scene for the tests of picks and requests: a line and a circle in one view.
#pragma once

// Opens the view "MAIN" over NDC (0.1, 0.1) to (0.9, 0.7), its window (-50, -37.5) to
// (50, 37.5), and posts "S" there: a line from (-40, 0) to (0, 0) with id 1 and a circle of
// radius 10 about (20, 0) with id 2. "S" stays open for more.
void open_line_and_circle();
