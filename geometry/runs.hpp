// What stays of a run (the length along an edge or a polyline, closed where it comes back to
// its start) when trim or break takes a part of it away.
#pragma once

#include <vector>

#include "qv/sextan.hpp"

namespace sextan::runs {

// From one distance along the run to a greater one; on a closed run it may pass the length,
// going on round past the start.
struct Span {
  double from, to;
};

// Trim: the piece between the cuts on either side of s taken away (to an open run's end where
// there is no cut that side). Cuts at an open run's ends do not cut; a closed run needs two.
EditStatus trim(const std::vector<double>& cuts, double s, double length, bool closed, double tol,
                std::vector<Span>& kept);
// Break: the part between s1 and s2 taken away; on a closed run, onwards from s1 to s2.
EditStatus cut_out(double s1, double s2, double length, bool closed, double tol, std::vector<Span>& left);

}  // namespace sextan::runs
