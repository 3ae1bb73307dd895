// The drawing file: a first line naming the format and its version, then one block a
// structure ("structure NAME" ... "end"), each referenced structure before the one that uses
// it and the structure saved last, and in a block one element a line: its type, id, colour,
// style, width and interior, then its payload in the order the element holds it. Names and
// texts are quoted, with \" \\ and \xHH escapes.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "qv/pictor_types.hpp"

namespace pictor {

constexpr const char* DRAWING_FORMAT = "QV drawing";
constexpr const char* DRAWING_VERSION = "1";
constexpr const char* STRUCTURE_KEYWORD = "structure";
constexpr const char* END_KEYWORD = "end";

// Indexed by ElementType.
constexpr const char* TYPE_KEYWORDS[] = {"marker",   "line",   "circle",  "arc",  "rect", "ellipse",
                                         "arrow",    "polyline", "bezier", "bspline", "text", "ref"};

// One element read from a file, with the points it owns and the line it stood on.
struct ReadElement {
  ElementBody body{};
  std::vector<Point> points;  // of a Polyline, Bezier or Bspline
  int line = 0;
};

// The elements of a structure read from a file: in chunks, so that a large drawing never
// needs a second copy to grow, and each can be let go once it is in the store.
using ReadElements = std::deque<ReadElement>;

// One structure read from a file.
struct ReadStructure {
  std::string name;
  int line = 0;
  ReadElements elements;
};

// The element as its line in a drawing file, without the line's end; "" for one of no known
// type or with a value that is not finite.
std::string element_line(const ElementBody& element);
// An element read from such a line; false when it does not parse or holds a value that the
// DRAW operations would refuse.
bool read_element_line(const std::string& line, ReadElement& element);

// Adds the structures a file held, all or none: the last one's elements go into `target`
// (made when missing), the others become new structures, whose names the caller has checked
// are free. Each element shows where its structure does, and the element id goes on after
// the largest read. The elements read are let go as they are stored, so that the drawing is
// never held twice. False when something cannot be allocated; then the store is unchanged.
bool add_read_structures(std::vector<ReadStructure>& blocks, const char* target);

}  // namespace pictor
