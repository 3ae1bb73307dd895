// The dump: a readable listing of every view with its posted structures and of every
// structure with its elements, written into the error log.
#include <cstdio>

#include "kernel/error_log.hpp"
#include "store/call.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "kernel/instance.hpp"

namespace pictor {

namespace {

const char* const CLASS_NAMES[3] = {"geometry", "note", "reference"};

double wide(double value) { return value; }

void dump_payload(std::FILE* log, const ElementBody& e) {
  switch (e.type) {
    case MARKER:
      std::fprintf(log, "      Marker      %d    %lf    %lf\n\n", e.marker.marker, wide(e.marker.x), wide(e.marker.y));
      break;
    case LINE:
      std::fprintf(log, "      Line        %lf    %lf    %lf    %lf\n\n", wide(e.line.x1), wide(e.line.y1),
                   wide(e.line.x2), wide(e.line.y2));
      break;
    case CIRCLE:
      std::fprintf(log, "      Circle      %lf    %lf    %lf\n\n", wide(e.circle.x), wide(e.circle.y),
                   wide(e.circle.radius));
      break;
    case ARC:
      std::fprintf(log, "      Arc         %lf    %lf    %lf    %lf    %lf\n\n", wide(e.arc.x), wide(e.arc.y),
                   wide(e.arc.radius), wide(e.arc.start_angle), wide(e.arc.sweep_angle));
      break;
    case RECT:
      std::fprintf(log, "      Rect        %lf    %lf    %lf    %lf    %lf    %lf\n\n", wide(e.rect.x), wide(e.rect.y),
                   wide(e.rect.length), wide(e.rect.rect_width), wide(e.rect.corner_radius), wide(e.rect.angle));
      break;
    case ELLIPSE:
      std::fprintf(log, "      Ellipse     %lf    %lf    %lf    %lf    %lf\n\n", wide(e.ellipse.x), wide(e.ellipse.y),
                   wide(e.ellipse.x_radius), wide(e.ellipse.y_radius), wide(e.ellipse.angle));
      break;
    case ARROW:
      std::fprintf(log, "      Arrow       %lf    %lf    %lf    %lf    %lf\n\n", wide(e.arrow.x), wide(e.arrow.y),
                   wide(e.arrow.arrow_height), wide(e.arrow.arrow_width), wide(e.arrow.angle));
      break;
    case POLYLINE:
      std::fprintf(log, "      Polyline    %d    %d\n\n", e.polyline.marker, e.polyline.count);
      break;
    case BEZIER:
      std::fprintf(log, "      Bezier      %d\n\n", e.curve.count);
      break;
    case BSPLINE:
      std::fprintf(log, "      Bspline     %d\n\n", e.curve.count);
      break;
    case TEXT:
      std::fprintf(log, "      Text        %lf    %lf    %lf    %lf    %lf\n", wide(e.text.x), wide(e.text.y),
                   wide(e.text.text_height), wide(e.text.text_width), wide(e.text.angle));
      std::fprintf(log, "                  %s\n\n", e.text.text);
      break;
    case REF: {
      const Transform& m = e.ref.transform;
      std::fprintf(log, "      Ref         %s    (%lf    %lf)\n", e.ref.ref_name, wide(m.m00), wide(m.m01));
      std::fprintf(log, "                        (%lf    %lf)\n", wide(m.m10), wide(m.m11));
      std::fprintf(log, "                        (%lf    %lf)\n\n", wide(m.m20), wide(m.m21));
      break;
    }
    default:
      std::fprintf(log, "      Element not supported\n\n");
  }
}

void dump_element(std::FILE* log, const Element& element) {
  const ElementBody& e = element.body;
  std::fprintf(log, "      Type = %d  id = %ld  color = %d  style = %d\n", e.type, static_cast<long>(e.id), e.color,
               e.style);
  std::fprintf(log, "      Width = %d  interior = %d  vis = %d  del = %d\n", e.width, e.interior, element.vis ? 1 : 0,
               element.del ? 1 : 0);
  dump_payload(log, e);
}

void dump_structure(std::FILE* log, const Structure& s) {
  std::fprintf(log, "New structure %s\n", s.name);
  for (int c = CLASS_GEOMETRY; c <= CLASS_REFERENCE; ++c) {
    if (!s.class_head[c]) continue;
    std::fprintf(log, "   New class %s\n", CLASS_NAMES[c]);
    for (const Element* e = s.class_head[c]; e; e = e->next) dump_element(log, *e);
  }
}

}  // namespace

void dump_database() {
  const Call call("DUMP DATABASE");
  if (call.refused()) return;
  if (current().log.path.empty()) return report_error("No error log to write in DUMP DATABASE", "");
  std::FILE* log = open_log();
  if (!log) return;
  std::fprintf(log, "Begin dump\n\n");
  for (const View* v = current().store.views; v; v = v->next) {
    std::fprintf(log, "New view %s\n", v->name);
    for (const PostedEntry* p = v->posted; p; p = p->next)
      std::fprintf(log, "   posted structure %s\n", p->structure->name);
  }
  std::fprintf(log, "\n");
  for (const Structure* s = current().store.structures; s; s = s->next) dump_structure(log, *s);
  std::fprintf(log, "End dump\n\n");
  std::fclose(log);
}

}  // namespace pictor
