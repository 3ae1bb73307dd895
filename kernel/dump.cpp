// The dump: a readable listing of every view with its posted structures and of every
// structure with its elements, written into the error log.
#include <cstdio>

#include "kernel/error_log.hpp"
#include "store/call.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "kernel/instance.hpp"
#include "store/element_kind.hpp"

namespace pictor {

namespace {

// Walks the views with their posted entries, then the structures with their elements class by
// class, and prints them into a log that is opened and closed within one call. The common fields
// are printed here, while the lines for an element's own data come from the ElementKind of its
// type.
const char* const CLASS_NAMES[3] = {"geometry", "note", "reference"};

void dump_payload(std::FILE* log, const ElementBody& e) {
  // A type without an ElementKind gets the line below instead, so the listing goes on past it.
  if (const ElementKind* kind = element_kind(e.type)) return kind->dump(log, e);
  std::fprintf(log, "      Element not supported\n\n");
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
  // The class number indexes both class_head and CLASS_NAMES, so the names must stand in the order
  // of the class constants. A class without elements gets no heading.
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
  // Tested ahead of open_log, so that a missing path is reported under this operation's name.
  if (current().log.path.empty()) return report_error("No error log to write in DUMP DATABASE", "");
  std::FILE* log = open_log(current().log);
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
