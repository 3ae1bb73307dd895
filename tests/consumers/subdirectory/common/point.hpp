// The application's own point, under the same path as a header QV once had.
#pragma once

namespace app {

struct Point {
  int column;
  int row;
};

}  // namespace app
