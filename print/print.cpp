// The print operations: the drawing walked as the other writers walk it onto a cairo surface,
// and the file written through the safe writer only when the whole drawing is on it.
#include "print/print.hpp"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "formats/element_walk.hpp"
#include "formats/file_output.hpp"
#include "print/sheet.hpp"
#include "qv/pictor.hpp"
#include "render/bounds.hpp"
#include "store/call.hpp"

namespace pictor {

namespace {

constexpr double MM_PER_INCH = 25.4;
constexpr double POINTS_PER_MM = 72 / MM_PER_INCH;
// Room about an image's drawing for what is drawn at a fixed size: markers, widths, texts.
constexpr double IMAGE_MARGIN_MM = 5;
constexpr int LARGEST_IMAGE_SIDE = 16384;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

cairo_status_t append_to(void* text, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(text)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// "SUBJECT in OPERATION PREDICATE", as Pictor's refusals read.
bool refuse(const char* subject, const char* operation, const char* predicate, const char* detail) {
  report_error((std::string(subject) + " in " + operation + " " + predicate).c_str(), detail);
  return false;
}

Box extents_of(const Structure& s) {
  Box box = extent_box(structure_extent(&s));
  if (box.empty()) {
    const double half = drawing_size(box) / 2;
    box = {-half, -half, half, half};
  }
  return box;
}

// How many elements a print draws between two words to its progress.
constexpr size_t PROGRESS_STEP = 4096;

// Every element the structure shows, drawn on the context; false (logged) when the drawing is
// cut, the progress cancels it or cairo could not draw it.
bool draw_drawing(const Structure& s, cairo_t* cairo, const PageLayout& layout, double paper_height,
                  double device_per_mm, const char* operation, const char* path, const PrintProgress& progress) {
  const uint8_t every_class[3] = {1, 1, 1};
  size_t total = 0, drawn = 0;
  bool cancelled = false;
  // Counted first, so that the progress can say what share is done.
  const bool whole =
      !progress || for_each_placed_element(s, every_class, nullptr, [&](const ElementBody&) { ++total; });
  Sheet sheet(cairo, layout, paper_height, device_per_mm);
  if (!whole || !for_each_placed_element(s, every_class, nullptr, [&](const ElementBody& e) {
        if (cancelled) return;
        sheet.draw(e);
        if (progress && ++drawn % PROGRESS_STEP == 0) cancelled = !progress(double(drawn) / double(total));
      }))
    return refuse("Drawing", operation, "places too much to be written whole", path);
  if (cancelled) return refuse("Printing", operation, "is cancelled", path);
  if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS)
    return refuse("Drawing", operation, "cannot be drawn", cairo_status_to_string(cairo_status(cairo)));
  return true;
}

// Makes the file from what is drawn: cairo's longest step (a PDF's page, a PNG's encoding),
// which tells nothing while it works, so it runs beside the progress, told 1 every tenth of a
// second meanwhile. A cancel takes effect when the step is over. False when cancelled (logged).
bool make_file(const std::function<void()>& make, const PrintProgress& progress, const char* operation,
               const char* path) {
  if (!progress) {
    make();
    return true;
  }
  std::mutex lock;
  std::condition_variable over;
  bool made = false, cancelled = false;
  std::thread maker([&] {
    make();
    const std::lock_guard<std::mutex> hold(lock);
    made = true;
    over.notify_one();
  });
  std::unique_lock<std::mutex> hold(lock);
  while (!over.wait_for(hold, std::chrono::milliseconds(100), [&] { return made; }))
    if (!cancelled) {
      hold.unlock();
      cancelled = !progress(1);
      hold.lock();
    }
  hold.unlock();
  maker.join();
  return !cancelled || refuse("Printing", operation, "is cancelled", path);
}

const Structure* drawing_named(const char* structure, const char* path, const char* operation) {
  if (!structure || !path) {
    refuse("Name", operation, "is missing", "");
    return nullptr;
  }
  const Structure* s = find_structure(structure);
  if (!s) refuse("Structure", operation, "does not exist", structure);
  return s;
}

}  // namespace

bool print_structure_pdf(const char* structure, const char* path, const Paper& paper, const PrintScale& scale,
                         const PrintProgress& progress) {
  constexpr const char* OPERATION = "PRINT STRUCTURE PDF";
  const Call call(OPERATION);
  if (call.refused()) return false;
  const Structure* s = drawing_named(structure, path, OPERATION);
  if (!s) return false;
  const Box box = extents_of(*s);
  const PageLayout layout = lay_out_page({box.min_x, box.min_y}, {box.max_x, box.max_y}, paper, scale);
  std::string pdf;
  {
    Surface surface(
        cairo_pdf_surface_create_for_stream(append_to, &pdf, paper.width * POINTS_PER_MM, paper.height * POINTS_PER_MM),
        cairo_surface_destroy);
    Context cairo(cairo_create(surface.get()), cairo_destroy);
    if (!draw_drawing(*s, cairo.get(), layout, paper.height, POINTS_PER_MM, OPERATION, path, progress)) return false;
    const auto make = [&] {
      cairo_show_page(cairo.get());
      cairo_surface_finish(surface.get());
    };
    if (!make_file(make, progress, OPERATION, path)) return false;
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      return refuse("Drawing", OPERATION, "cannot be drawn",
                    cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  if (!replace_file(path, pdf, OPERATION)) return false;
  if (!lies_on_sheet(layout, {box.min_x, box.min_y}, {box.max_x, box.max_y}, paper))
    report_error("Drawing in PRINT STRUCTURE PDF is larger than the paper at that scale", path);
  return true;
}

bool export_structure_png(const char* structure, const char* path, double dots_per_inch,
                          const PrintProgress& progress) {
  constexpr const char* OPERATION = "EXPORT STRUCTURE PNG";
  const Call call(OPERATION);
  if (call.refused()) return false;
  const Structure* s = drawing_named(structure, path, OPERATION);
  if (!s) return false;
  if (!(dots_per_inch > 0) || !std::isfinite(dots_per_inch))
    return refuse("Resolution", OPERATION, "is not more than 0", path);
  const Box box = extents_of(*s);
  const double device_per_mm = dots_per_inch / MM_PER_INCH;
  // The nearest whole pixels: the margin takes the rounding.
  const double across = std::max(1.0, std::round((box.max_x - box.min_x + 2 * IMAGE_MARGIN_MM) * device_per_mm));
  const double up = std::max(1.0, std::round((box.max_y - box.min_y + 2 * IMAGE_MARGIN_MM) * device_per_mm));
  if (!(across <= LARGEST_IMAGE_SIDE && up <= LARGEST_IMAGE_SIDE))
    return refuse("Drawing", OPERATION, "is too large for an image at that resolution", path);
  // The image's whole pixels are the sheet, so that the drawing stands in their middle.
  const Paper page{across / device_per_mm, up / device_per_mm};
  const PageLayout layout = lay_out_page({box.min_x, box.min_y}, {box.max_x, box.max_y}, page, PrintScale{1});
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(across), int(up)), cairo_surface_destroy);
  Context cairo(cairo_create(surface.get()), cairo_destroy);
  cairo_set_source_rgb(cairo.get(), 1, 1, 1);
  cairo_paint(cairo.get());
  if (!draw_drawing(*s, cairo.get(), layout, page.height, device_per_mm, OPERATION, path, progress)) return false;
  std::string png;
  cairo_status_t written = CAIRO_STATUS_SUCCESS;
  const auto make = [&] { written = cairo_surface_write_to_png_stream(surface.get(), append_to, &png); };
  if (!make_file(make, progress, OPERATION, path)) return false;
  if (written != CAIRO_STATUS_SUCCESS)
    return refuse("Drawing", OPERATION, "cannot be drawn", cairo_status_to_string(written));
  return replace_file(path, png, OPERATION);
}

}  // namespace pictor
