// The stored form of element bodies: taken in from an ElementBody and turned back into one.
#include "store/stored_body.hpp"

#include <cstring>
#include <new>

#include "qv/pictor.hpp"

namespace pictor {

namespace {

// A copy of the text at its own length, cut to a field of that size; nullptr when it cannot
// be allocated.
char* copy_of(const char* text, int field_size) {
  // The search stops at field_size - 1 characters, so a field without a terminator is never read
  // past its end and the copy still fits such a field with its NUL. "ab" gives length 2 and takes
  // 3 bytes.
  const size_t length = strnlen(text, static_cast<size_t>(field_size - 1));
  char* copy = new (std::nothrow) char[length + 1];
  if (!copy) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

}  // namespace

// The copies are made before the first member is written, so a failed allocation leaves this body
// as it was and the point array with the caller. What was held before is overwritten, not
// released: the caller releases it first.
bool StoredBody::take(const ElementBody& b) {
  char* apart = nullptr;
  if (b.type == TEXT && !(apart = copy_of(b.text.text, TEXT_SIZE))) return false;
  if (b.type == REF && !(apart = copy_of(b.ref.ref_name, NAME_SIZE))) return false;
  type = b.type;
  id = b.id;
  color = b.color;
  style = b.style;
  width = b.width;
  interior = b.interior;
  // For the polyline and the curves only the pointer to the points is copied. From here on
  // release() deletes that array, so the caller must not.
  switch (b.type) {
    case MARKER: marker = b.marker; break;
    case LINE: line = b.line; break;
    case CIRCLE: circle = b.circle; break;
    case ARC: arc = b.arc; break;
    case RECT: rect = b.rect; break;
    case ELLIPSE: ellipse = b.ellipse; break;
    case ARROW: arrow = b.arrow; break;
    case POLYLINE: polyline = b.polyline; break;
    case BEZIER:
    case BSPLINE: curve = b.curve; break;
    case TEXT:
      text = {b.text.x, b.text.y, apart, b.text.text_mode, b.text.text_height, b.text.text_width, b.text.angle};
      break;
    case REF: ref = {apart, b.ref.transform}; break;
    default: break;
  }
  return true;
}

// The type picks the union member to free, so take() must have set it. Neither type nor pointer is
// reset: call this once for each successful take().
void StoredBody::release() {
  switch (type) {
    case POLYLINE: delete[] polyline.points; break;
    case BEZIER:
    case BSPLINE: delete[] curve.points; break;
    case TEXT: delete[] text.text; break;
    case REF: delete[] ref.ref_name; break;
    default: break;
  }
}

// Only for a body of type REF. The old name goes last, so name may point into it.
bool StoredBody::set_ref_name(const char* name) {
  char cut[NAME_SIZE];
  copy_name(cut, name, NAME_SIZE);
  char* copy = copy_of(cut, NAME_SIZE);
  if (!copy) {
    report_error("Unable to allocate primitive", "");
    return false;
  }
  delete[] ref.ref_name;
  ref.ref_name = copy;
  return true;
}

// The result borrows the point array: use it only while this body holds the array, and do not free
// it.
StoredBody::operator ElementBody() const {
  ElementBody b{};
  b.type = type;
  b.id = id;
  b.color = color;
  b.style = style;
  b.width = width;
  b.interior = interior;
  switch (type) {
    case MARKER: b.marker = marker; break;
    case LINE: b.line = line; break;
    case CIRCLE: b.circle = circle; break;
    case ARC: b.arc = arc; break;
    case RECT: b.rect = rect; break;
    case ELLIPSE: b.ellipse = ellipse; break;
    case ARROW: b.arrow = arrow; break;
    case POLYLINE: b.polyline = polyline; break;
    case BEZIER:
    case BSPLINE: b.curve = curve; break;
    case TEXT:
      b.text.x = text.x;
      b.text.y = text.y;
      // Fits, because take() kept at most TEXT_SIZE - 1 characters.
      std::strcpy(b.text.text, text.text);
      b.text.text_mode = text.text_mode;
      b.text.text_height = text.text_height;
      b.text.text_width = text.text_width;
      b.text.angle = text.angle;
      break;
    case REF:
      std::strcpy(b.ref.ref_name, ref.ref_name);
      b.ref.transform = ref.transform;
      break;
    default: break;
  }
  return b;
}

}  // namespace pictor
