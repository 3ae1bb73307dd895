// Printing a drawing through cairo: a PDF page of a paper size at a scale, or a PNG raster of
// the drawing alone, black on white, one drawing unit a millimetre.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "qv/point.hpp"

namespace pictor {

// A sheet in millimetres, as it goes into the printer.
struct Paper {
  double width;
  double height;
};
// "A4", "A3", "A2", "A1", "A0" or "Letter", each also with "-landscape" for the sheet turned
// (in any case); nothing for any other name.
std::optional<Paper> paper_named(const std::string& name);

// Millimetres on paper a drawing unit takes; 0 fits the drawing to the printable area.
struct PrintScale {
  double paper_per_unit = 0;
};
// "fit", "P:D" (P millimetres on paper for D drawing units: "1:50", "2:1"), both numbers plain
// decimals greater than 0; nothing for any other text.
std::optional<PrintScale> print_scale_named(const std::string& text);

// Nothing is printed within this many millimetres of a sheet's edges.
constexpr double PRINT_MARGIN = 10;

// Where a drawing goes on a sheet: the paper point (millimetres from the sheet's lower left
// corner) that the world point `centre` lands on, and the millimetres a unit takes.
struct PageLayout {
  double paper_per_unit;
  qv::Point centre;        // the middle of the drawing's extents, in world units
  qv::Point paper_centre;  // the middle of the sheet
};
// The extents (lower left, upper right) centred on the sheet; fit makes them as large as the
// printable area allows. Empty or single-point extents at fit take a unit a millimetre.
PageLayout lay_out_page(qv::Point lower_left, qv::Point upper_right, const Paper& paper, const PrintScale& scale);

// Told, as a print draws, the share of its elements drawn (from 0 to 1), and then 1 every tenth
// of a second while the file is made from them; false cancels it.
using PrintProgress = std::function<bool(double done)>;

// Whether the extents so laid out lie on the sheet, its margins included.
bool lies_on_sheet(const PageLayout& layout, qv::Point lower_left, qv::Point upper_right, const Paper& paper);

// The structure and every structure it references, each element as it is placed, on one PDF
// page. False (logged, nothing written) when the structure does not exist, its references
// place too much to be printed whole, or the file cannot be written. A drawing larger than the
// sheet at that scale is printed cut at its edges, and true comes with the logged line "Drawing
// in PRINT STRUCTURE PDF is larger than the paper at that scale". `progress` (if any) is told
// every few thousand elements; when it cancels, nothing is written and "Printing in PRINT
// STRUCTURE PDF is cancelled" is logged.
bool print_structure_pdf(const char* structure, const char* path, const Paper& paper, const PrintScale& scale,
                         const PrintProgress& progress = nullptr);
// The same drawing at a unit a millimetre, as a PNG image of its extents with a margin, at
// `dots_per_inch` (more than 0; the image at most 16384 pixels a side). Refused and cancelled as
// the PDF is, and refused when the image would be too large.
bool export_structure_png(const char* structure, const char* path, double dots_per_inch,
                          const PrintProgress& progress = nullptr);

}  // namespace pictor
