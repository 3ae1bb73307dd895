/// @file
/// Pictor's value types: transforms, element bodies, name sets and the input response.
#pragma once
#include <cstdint>

#include "qv/device_types.hpp"
#include "qv/point.hpp"

namespace pictor {

using qv::Point;

/// The switch value that turns a property on. Inquiries give switches back the same way.
constexpr int16_t ON = 0;
/// The switch value that turns a property off.
constexpr int16_t OFF = 1;

/// A 2D affine transform: the images of the x and y unit vectors, then the translation;
/// (x, y) maps to (x·m00 + y·m10 + m20, x·m01 + y·m11 + m21).
struct Transform {
  double m00;  ///< x of the image of the x unit vector.
  double m01;  ///< y of the image of the x unit vector.
  double m10;  ///< x of the image of the y unit vector.
  double m11;  ///< y of the image of the y unit vector.
  double m20;  ///< The translation along x.
  double m21;  ///< The translation along y.
};
/// The transform that changes nothing.
constexpr Transform IDENTITY_TRANSFORM{1, 0, 0, 1, 0, 0};

/// The kinds of element, as ElementBody::type holds them and name sets filter them.
enum ElementType : int16_t {
  MARKER = 0,    ///< draw_marker()
  LINE = 1,      ///< draw_line()
  CIRCLE = 2,    ///< draw_circle()
  ARC = 3,       ///< draw_arc()
  RECT = 4,      ///< draw_rectangle()
  ELLIPSE = 5,   ///< draw_ellipse()
  ARROW = 6,     ///< draw_arrow()
  POLYLINE = 7,  ///< draw_polyline()
  BEZIER = 8,    ///< draw_bezier()
  BSPLINE = 9,   ///< draw_bspline()
  TEXT = 10,     ///< draw_text()
  REF = 11,      ///< draw_reference(): another structure placed in this one.
};

/// The three lists a structure keeps its elements in; a view shows or hides each class.
enum ElementClass : int16_t {
  CLASS_GEOMETRY = 0,   ///< Every element but texts and references.
  CLASS_NOTE = 1,       ///< Texts.
  CLASS_REFERENCE = 2,  ///< References to other structures.
};

/// The shapes of a marker, of a fixed size on the screen whatever the view's scale.
enum MarkerKind : int16_t {
  MARKER_PLUS = 0,         ///< +
  MARKER_STAR = 1,         ///< A + and an x over each other.
  MARKER_CIRCLE_PLUS = 2,  ///< A circle with a + in it.
  MARKER_BOX = 3,          ///< A filled box.
  MARKER_DISC = 4,         ///< A filled circle.
  MARKER_NONE = 5,         ///< Nothing: a polyline without markers at its points.
};

/// The size of a name field, its NUL included: a structure or view name of more than 19
/// characters is refused; a reference name is cut to 19 (and logged).
constexpr int NAME_SIZE = 20;
/// The size of a text field, its NUL included: texts are cut to 79 characters (and logged).
constexpr int TEXT_SIZE = 80;

/// A MARKER element.
struct MarkerData {
  int16_t marker;  ///< Its MarkerKind.
  double x;         ///< Where it is (world units).
  double y;         ///< Where it is (world units).
};
/// A LINE element: the segment from (x1, y1) to (x2, y2), world units.
struct LineData {
  double x1;  ///< The first end.
  double y1;  ///< The first end.
  double x2;  ///< The second end.
  double y2;  ///< The second end.
};
/// A CIRCLE element.
struct CircleData {
  double x;       ///< The centre.
  double y;       ///< The centre.
  double radius;  ///< Greater than 0.
};
/// An ARC element: counter-clockwise from start_angle through sweep_angle, in degrees.
struct ArcData {
  double x;            ///< The centre.
  double y;            ///< The centre.
  double radius;       ///< Greater than 0.
  double start_angle;  ///< Degrees from the x axis.
  double sweep_angle;  ///< Degrees; a negative sweep runs clockwise.
};
/// A RECT element: length along its own x axis, turned by angle about its centre.
struct RectData {
  double x;              ///< The centre.
  double y;              ///< The centre.
  double length;         ///< Along the rectangle's own x axis.
  double rect_width;     ///< Along the rectangle's own y axis.
  double corner_radius;  ///< 0 for square corners.
  double angle;          ///< Degrees counter-clockwise.
};
/// An ELLIPSE element.
struct EllipseData {
  double x;         ///< The centre.
  double y;         ///< The centre.
  double x_radius;  ///< Along the ellipse's own x axis.
  double y_radius;  ///< Along the ellipse's own y axis.
  double angle;     ///< Degrees counter-clockwise.
};
/// An ARROW element: a triangular head with its tip at (x, y), pointing in the direction angle.
struct ArrowData {
  double x;             ///< The tip.
  double y;             ///< The tip.
  double arrow_height;  ///< From the tip back to the base.
  double arrow_width;   ///< Across the base.
  double angle;         ///< The direction it points, degrees counter-clockwise from the x axis.
};
/// The most points a polyline or a B-spline holds (the counts drawing files keep); more are
/// refused by name ("More than 32767 points specified for a POLYLINE").
constexpr int32_t MAX_POINT_COUNT = 32767;

/// A POLYLINE element.
struct PolylineData {
  int16_t marker;   ///< The MarkerKind drawn at every point (MARKER_NONE for none).
  uint8_t closed;   ///< Nonzero: a segment joins the last point to the first.
  int32_t count;    ///< The number of points, 2 to MAX_POINT_COUNT.
  Point* points;    ///< Owned by the stored element; valid while the element exists.
};
/// A BEZIER (count 4) or BSPLINE (count 4 to MAX_POINT_COUNT) element.
struct CurveData {
  int32_t count;  ///< The number of control points.
  Point* points;  ///< Owned by the stored element; valid while the element exists.
};
/// A TEXT element.
struct TextData {
  double x;                 ///< Where the text starts: the left end of its baseline.
  double y;                 ///< Where the text starts: the left end of its baseline.
  char text[TEXT_SIZE];    ///< The characters, NUL-terminated.
  int16_t text_mode;       ///< 0: the screen's bitmap font (8 x 14 pixel cells); else the stroke font.
  double text_height;       ///< Stroke font: the character height in world units.
  double text_width;        ///< Stroke font: the character advance in world units.
  double angle;             ///< Stroke font in mode 1: degrees counter-clockwise; else 0.
};
/// A REF element: the named structure drawn through a transform.
struct RefData {
  char ref_name[NAME_SIZE];  ///< The structure placed; one that does not exist draws nothing.
  Transform transform;       ///< From the placed structure's coordinates to this one's.
};

/// One element as DRAW operations build it, the renderer draws it and a pick hands it back.
struct ElementBody {
  int16_t type;      ///< Its ElementType, which says which member of the union holds.
  int32_t id;        ///< The element id current when it was drawn (set_element_id()).
  int16_t color;     ///< Its colour index (texts take the text colour).
  int16_t style;     ///< Its line style, 0..7 (0 for markers, texts and references).
  int16_t width;     ///< Its line width (1 for markers, texts and references).
  int16_t interior;  ///< 0 filled, 1 hollow (1 for elements that enclose no area).
  union {
    MarkerData marker;      ///< MARKER
    LineData line;          ///< LINE
    CircleData circle;      ///< CIRCLE
    ArcData arc;            ///< ARC
    RectData rect;          ///< RECT
    EllipseData ellipse;    ///< ELLIPSE
    ArrowData arrow;        ///< ARROW
    PolylineData polyline;  ///< POLYLINE
    CurveData curve;        ///< BEZIER and BSPLINE
    TextData text;          ///< TEXT
    RefData ref;            ///< REF
  };
};

/// The current attributes that every new element takes.
struct AttributeState {
  int16_t color = 2;           ///< Colour index of new elements but texts (2, red).
  int16_t text_color = 2;      ///< Colour index of new texts (2, red).
  int16_t line_style = 0;      ///< 0 solid, 1..7 dash patterns.
  int16_t line_width = 1;      ///< Line thickness: 2·|width / 2| + 1 pixels.
  int16_t interior_style = 1;  ///< 0 filled, 1 hollow.
  int32_t element_id = 0;      ///< The id new elements take; survives open_graphics().
};

/// A set of values 0..11 (element types, input classes): value v is a member when bit v + 1
/// is set. Build it with name_set_add() and its neighbours.
using NameSet = uint32_t;

/// What request_input() may answer with, and what it did answer.
enum InputClass : int16_t {
  NO_ANSWER = -1,    ///< Answered nothing: the request was refused or its time ran out.
  LOCATOR = 0,       ///< A point in a view, in its world coordinates.
  PICK = 1,          ///< An element under the cursor.
  SCREEN_POINT = 2,  ///< A point outside every view, in NDC.
  STRING = 3,        ///< A line of typed text.
  CANCEL = 4,        ///< Escape at a request for STRING: the question is cancelled, no text.
  WHEEL = 5,         ///< A turn of the mouse wheel over a view: where, and by how many steps.
  KEY = 6,           ///< One key, at once: a character or Ctrl with a letter.
};

/// The answer to a PICK.
struct PickAnswer {
  char structure[NAME_SIZE];  ///< The posted structure the element was found in.
  int16_t element_class;      ///< The ElementClass of the element.
  Point pick_point;           ///< Where the pick was, in the view's world coordinates.
  /// A copy of the element of that structure that was hit (the REF element when the hit was
  /// inside a referenced structure; inquire_pick_list() gives the whole path). Its point array,
  /// if any, is the stored element's: valid until that element is deleted.
  ElementBody element;
};

/// One step of the path of the last pick: the hit element first, then the REF elements outwards.
struct PickEntry {
  char structure[NAME_SIZE];  ///< The structure that holds the element.
  int16_t element_class;      ///< Its ElementClass.
  int16_t element_type;       ///< Its ElementType.
  int32_t element_id;         ///< Its id.
};

/// An element found near a point (find_elements_near()) or in a box (select_elements()).
struct ElementHit {
  char structure[NAME_SIZE];  ///< The posted structure that holds it.
  int16_t element_class;      ///< Its ElementClass.
  double distance;            ///< From the point to its outline, world units; 0 in a box.
  /// A copy of the element; its point array, if any, is the stored element's: valid until that
  /// element is deleted or changed.
  ElementBody element;
};

/// What happened to a stored element, as a change handler hears it.
enum ElementChangeKind : int16_t {
  ELEMENT_ADDED = 0,     ///< Stored: `after` is the element.
  ELEMENT_REMOVED = 1,   ///< Deleted: `before` is the element.
  ELEMENT_REPLACED = 2,  ///< Changed in place: `before` was the element, `after` is.
};
/// Where a stored element stands in its class list, for playing a change back: an order number
/// that grows along the list, and the id and order of the element that follows it (next_order
/// 0: none).
struct ElementPlace {
  uint32_t order;       ///< Larger than the orders of the elements before it.
  int32_t next_id;      ///< The id of the element after it, when there is one.
  uint32_t next_order;  ///< The order of the element after it, 0 when it is the last.
};
/// One change of a stored element.
struct ElementChange {
  int16_t kind;               ///< Its ElementChangeKind.
  const char* structure;      ///< The structure's name.
  int16_t element_class;      ///< The ElementClass of the list it is in.
  ElementPlace place;         ///< Where the element stands (stood, for ELEMENT_REMOVED).
  const ElementBody* before;  ///< The element before the change; nullptr for ELEMENT_ADDED.
  const ElementBody* after;   ///< The element after the change; nullptr for ELEMENT_REMOVED.
};
/// A program's own listener of changes (see set_change_handler()).
using ChangeHandler = void (*)(const ElementChange& change, void* context);
/// The last refusal, as last_error() gives it: its message and detail ("" and "" when the last
/// call succeeded). The texts are the instance's: valid until its next call.
struct ErrorReport {
  const char* message;  ///< As the operation's documentation quotes it; "" when there is none.
  const char* detail;   ///< The name the message is about, or "".
};

/// A program's own handler of refusals (see set_error_handler()): called with the message, the
/// detail and the context the program gave.
using ErrorHandler = void (*)(const char* message, const char* detail, void* context);

/// The answer to a WHEEL.
struct WheelAnswer {
  Point point;    ///< The cursor's position, in the view's world coordinates.
  int16_t steps;  ///< Steps turned: positive away from the user ("up"), negative towards.
};

/// The size of a typed answer, its NUL included.
constexpr int ANSWER_SIZE = 256;

/// What request_input() hands back.
struct InputResponse {
  int16_t type;          ///< The InputClass answered, which says which member of the union holds.
  char view[NAME_SIZE];  ///< LOCATOR, PICK: the view the point fell in; SCREEN_POINT: "".
  union {
    char text[ANSWER_SIZE];  ///< STRING: at most 255 characters, NUL-terminated.
    Point point;             ///< LOCATOR (world) and SCREEN_POINT (NDC).
    PickAnswer pick;         ///< PICK
    WheelAnswer wheel;       ///< WHEEL
    /// KEY: below 256 a character (Ctrl with a letter gives 1 to 26), 256 and above an
    /// extended key (256 + its second code: the arrows are 328, 331, 333 and 336).
    int16_t key;
  };
};
static_assert(sizeof(PickAnswer) <= ANSWER_SIZE);

}  // namespace pictor
