// An element's body as the store keeps it: the header and the small kinds' payloads as an
// ElementBody holds them, a text's characters and a reference's name apart at their own
// length, so that a stored element takes much less room than the ElementBody it stands for.
#pragma once
#include <cstdint>

#include "qv/pictor_types.hpp"

namespace pictor {

struct StoredText {
  double x;
  double y;
  char* text;  // owned, NUL-terminated
  int16_t text_mode;
  double text_height;
  double text_width;
  double angle;
};

struct StoredRef {
  char* ref_name;  // owned, NUL-terminated
  Transform transform;
};

struct StoredBody {
  int16_t type;
  int32_t id;
  int16_t color;
  int16_t style;
  int16_t width;
  int16_t interior;
  union {
    MarkerData marker;
    LineData line;
    CircleData circle;
    ArcData arc;
    RectData rect;
    EllipseData ellipse;
    ArrowData arrow;
    PolylineData polyline;  // owns its points
    CurveData curve;        // owns its points
    StoredText text;
    StoredRef ref;
  };

  StoredBody() = default;
  StoredBody(const StoredBody&) = delete;
  StoredBody& operator=(const StoredBody&) = delete;

  // Takes the body in, and its point array with it; false when a text or a name cannot be
  // allocated, and then nothing is taken.
  bool take(const ElementBody& body);
  // Releases what it owns.
  void release();
  // Stores the name cut to a name field as copy_name cuts it (and logs the cut); false when
  // it cannot be allocated, and then the old name stays.
  bool set_ref_name(const char* name);
  // The body it stands for; a point array is still the one stored here.
  operator ElementBody() const;
};

}  // namespace pictor
