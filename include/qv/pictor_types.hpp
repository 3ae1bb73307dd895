// Pictor's value types: transforms, element bodies, name sets and the input response.
#pragma once
#include <cstdint>

#include "qv/point.hpp"
#include "qv/device_types.hpp"

namespace pictor {

using qv::Point;

// Switches: 0 is ON, 1 is OFF; the flags they set hold the opposite.
constexpr int16_t ON = 0;
constexpr int16_t OFF = 1;

// Images of the x and y unit vectors, then the translation:
// (x, y) maps to (x*m00 + y*m10 + m20, x*m01 + y*m11 + m21).
struct Transform {
  float m00, m01;
  float m10, m11;
  float m20, m21;
};
constexpr Transform IDENTITY_TRANSFORM{1, 0, 0, 1, 0, 0};

enum ElementType : int16_t {
  MARKER = 0,
  LINE = 1,
  CIRCLE = 2,
  ARC = 3,
  RECT = 4,
  ELLIPSE = 5,
  ARROW = 6,
  POLYLINE = 7,
  BEZIER = 8,
  BSPLINE = 9,
  TEXT = 10,
  REF = 11,
};

enum ElementClass : int16_t {
  CLASS_GEOMETRY = 0,
  CLASS_NOTE = 1,
  CLASS_REFERENCE = 2,
};

enum MarkerKind : int16_t {
  MARKER_PLUS = 0,
  MARKER_STAR = 1,
  MARKER_CIRCLE_PLUS = 2,
  MARKER_BOX = 3,
  MARKER_DISC = 4,
  MARKER_NONE = 5,
};

constexpr int NAME_SIZE = 20;  // 19 characters and the NUL
constexpr int TEXT_SIZE = 80;  // 79 characters and the NUL

struct MarkerData {
  int16_t marker;
  float x, y;
};
struct LineData {
  float x1, y1, x2, y2;
};
struct CircleData {
  float x, y, radius;
};
struct ArcData {
  float x, y, radius, start_angle, sweep_angle;
};
struct RectData {
  float x, y, length, rect_width, corner_radius, angle;
};
struct EllipseData {
  float x, y, x_radius, y_radius, angle;
};
struct ArrowData {
  float x, y, arrow_height, arrow_width, angle;
};
struct PolylineData {
  int16_t marker;
  uint8_t closed;
  int16_t count;
  Point* points;  // owned by the stored element
};
// Bezier (count 4) and Bspline (count >= 4).
struct CurveData {
  int16_t count;
  Point* points;  // owned by the stored element
};
struct TextData {
  float x, y;
  char text[TEXT_SIZE];
  int16_t text_mode;  // 0: bitmap font; otherwise the stroke font
  float text_height, text_width, angle;
};
struct RefData {
  char ref_name[NAME_SIZE];
  Transform transform;
};

// What a DRAW operation builds, the renderer draws, picking tests and a pick returns.
struct ElementBody {
  int16_t type;
  int32_t id;
  int16_t color;
  int16_t style;
  int16_t width;
  int16_t interior;  // 0 filled, 1 hollow
  union {
    MarkerData marker;
    LineData line;
    CircleData circle;
    ArcData arc;
    RectData rect;
    EllipseData ellipse;
    ArrowData arrow;
    PolylineData polyline;
    CurveData curve;  // Bezier and Bspline
    TextData text;
    RefData ref;
  };
};

// The current attributes that every new element takes.
struct AttributeState {
  int16_t color = 2;
  int16_t text_color = 2;
  int16_t line_style = 0;
  int16_t line_width = 1;
  int16_t interior_style = 1;
  int32_t element_id = 0;  // survives open_graphics
};

// Values 0..11 are members when bit value + 1 is set.
using NameSet = uint32_t;

enum InputClass : int16_t {
  LOCATOR = 0,
  PICK = 1,
  SCREEN_POINT = 2,
  STRING = 3,
};

struct PickAnswer {
  char structure[NAME_SIZE];
  int16_t element_class;
  Point pick_point;
  ElementBody element;
};

// What the last pick passed through: the hit element first, then the Ref elements outwards.
struct PickEntry {
  char structure[NAME_SIZE];
  int16_t element_class;
  int16_t element_type;
  int32_t element_id;
};

constexpr int ANSWER_SIZE = 256;

struct InputResponse {
  int16_t type;
  char view[NAME_SIZE];
  union {
    char text[ANSWER_SIZE];  // STRING: at most 255 characters
    Point point;             // LOCATOR (world) and SCREEN_POINT (NDC)
    PickAnswer pick;
  };
};
static_assert(sizeof(PickAnswer) <= ANSWER_SIZE);

}  // namespace pictor
