// A cairo surface taken for a sheet of paper: drawing elements on it where a page layout puts
// them, black on white, their widths, dashes, markers and bitmap texts in millimetres.
#pragma once
#include <cairo.h>

#include "print/print.hpp"
#include "qv/pictor_types.hpp"

namespace pictor {

class Sheet {
 public:
  // Device units (points of a PDF page, pixels of an image) a millimetre takes.
  Sheet(cairo_t* cairo, const PageLayout& layout, double paper_height, double device_per_mm);
  // One element of the drawing, placed as it is shown; one that is not finite draws nothing.
  void draw(const ElementBody& e);

 private:
  cairo_t* cairo_;
  PageLayout layout_;
  double paper_height_;
  double device_per_mm_;

  qv::Point local(const Point& world) const;
  qv::Point device(const Point& world) const;
  // The frame later path calls draw in: the drawing's units about the layout's centre, or
  // millimetres about a point of the drawing; y up in both.
  void enter_drawing_frame();
  void enter_paper_frame(const Point& world);
  // The path made so far, stroked in the element's width and style, filled first unless hollow.
  void finish(const ElementBody& e, bool hollow);
  void shape(const ElementBody& e);
  void marker(int16_t kind, const Point& at);
  void text(const ElementBody& e);
};

}  // namespace pictor
