// The drawing file: a first line naming the format and its version, then one block a
// structure ("structure NAME" ... "end"), each referenced structure before the one that uses
// it and the structure saved last, and in a block one element a line: its type, id, colour,
// style, width and interior, then its payload in the order the element holds it. Names and
// texts are quoted, with \" \\ and \xHH escapes.
#pragma once
#include <string>

#include "qv/pictor_types.hpp"

namespace pictor {

constexpr const char* DRAWING_FORMAT = "QV drawing";
constexpr const char* DRAWING_VERSION = "1";
constexpr const char* STRUCTURE_KEYWORD = "structure";
constexpr const char* END_KEYWORD = "end";

// Indexed by ElementType.
constexpr const char* TYPE_KEYWORDS[] = {"marker",   "line",   "circle",  "arc",  "rect", "ellipse",
                                         "arrow",    "polyline", "bezier", "bspline", "text", "ref"};

// The element's line of a drawing file, appended with its end; false (nothing appended) when
// it has a value that is not finite or a type no line is written for.
bool append_element_line(std::string& out, const ElementBody& element);

}  // namespace pictor
