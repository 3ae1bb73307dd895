// Pictor: a retained-mode 2D graphics library. Named structures of elements are posted to
// views and every change shows on the screen at once; misuse is logged to "qv.err".
#pragma once
#include <cstdint>

#include "qv/pictor_types.hpp"

namespace pictor {

struct Structure;
struct View;

// Error log.
void report_error(const char* message, const char* detail);

// Structure store.
void open_structure(const char* name);
void open_structure_immediate(const char* name);
void close_structure(const char* name);
void delete_structure(const char* name);
void delete_all_structures();
void empty_structure(const char* name);
void change_structure_name(const char* old_name, const char* new_name);
void structure_pickability(const char* name, int16_t on_off);
void structure_highlight(const char* name, int16_t on_off);
void structure_visibility(const char* name, int16_t on_off);
void copy_name(char* destination, const char* source, int size);
void order_corners(Point& a, Point& b);
void wait_seconds(int16_t seconds);

// Start-up, attributes and the DRAW operations.
void open_graphics();
void close_graphics();
void set_color(int16_t index);
void set_text_color(int16_t index);
void set_line_style(int16_t style);
void set_line_width(int16_t width);
void set_interior_style(int16_t style);
void set_element_id(int32_t id);
void draw_marker(int16_t kind, const Point& p);
void draw_line(const Point& p1, const Point& p2);
void draw_circle(const Point& centre, float radius);
void draw_arc(const Point& centre, float radius, float start_angle, float sweep_angle);
void draw_rectangle(const Point& centre, float length, float width, float corner_radius, float angle);
void draw_ellipse(const Point& centre, float x_radius, float y_radius, float angle);
void draw_arrow(const Point& tip, float height, float width, float angle);
void draw_polyline(int16_t marker, int16_t closed, int16_t count, const Point* points);
void draw_bezier(const Point* points);
void draw_bspline(int16_t count, const Point* points);
void draw_text(int16_t text_mode, const Point& position, const char* text, float height, float width, float angle);
void draw_reference(const char* name, const Point& position, float angle, float scale);

// Views and posting.
void open_view(const char* name, Point& corner1, Point& corner2, int16_t background, int16_t border);
void close_view(const char* name);
void delete_view(const char* name);
void delete_all_views();
void set_window(const char* name, float width, float height);
void pan(const char* name, const Point& centre);
void zoom(const char* name, Point& corner1, Point& corner2);
void post_structure_to_view(const char* structure, const char* view);
void post_all_to_view(const char* view);
void post_to_all_views(const char* structure);
void unpost_structure_from_view(const char* structure, const char* view);
void unpost_all_from_view(const char* view);
void unpost_from_all_views(const char* structure);
void set_class_visibility(const char* view, int16_t element_class, int16_t on_off);
bool point_in_ndc(const Point& p);

// Name sets.
void name_set_add(NameSet& set, int16_t value);
void name_set_toggle(NameSet& set, int16_t value);
void name_set_fill(NameSet& set);
bool name_set_contains(NameSet set, int16_t value);

// Input.
void request_input(NameSet classes, NameSet filter, const char* prompt, InputResponse& response);
void set_prompt(const Point& position, int16_t prompt_color, int16_t erase_color);
// The terminal bell, as a request sounds it for a position it cannot take.
void ring_bell();

// Element editing. A structure name "" selects every structure (not for
// change_reference_abs); an id of -1 selects every id; for change_reference_rel a reference
// name "" selects every Ref element.
void delete_element(const char* structure, int32_t id);
void delete_element_range(const char* structure, int32_t first_id, int32_t last_id);
void change_reference_name(const char* structure, int32_t id, const char* old_name, const char* new_name);
void change_reference_abs(const char* structure, const char* ref_name, int32_t id, const Point& position,
                          float angle, float scale);
void change_reference_rel(const char* structure, const char* ref_name, int32_t id, const Point& offset,
                          float angle_change, float scale_factor);

// Inquiries. Switches come back as 0 for ON and 1 for OFF; name fields hold at least 20
// characters. The tests and lookups return 1, or 0 (a lookup that fails is logged). The list
// walks take mode 0 for the first entry and 1 for the next, and return 1 with an entry or 0
// at the end.
void inquire_display(DeviceInfo& info);
void inquire_attributes(AttributeState& attributes);
void inquire_prompt(Point& position, int16_t& prompt_color, int16_t& erase_color);
int16_t structure_exists(const char* name);
int16_t view_exists(const char* name);
int16_t inquire_open_structure(char* name);
int16_t inquire_structure_visibility(const char* name, int16_t& on_off);
int16_t inquire_view_attributes(const char* name, int16_t& background, int16_t& border);
int16_t inquire_class_visibility(const char* name, int16_t element_class, int16_t& on_off);
int16_t inquire_view_transformation(const char* name, Point& viewport_min, Point& viewport_max, Point& window_min,
                                    Point& window_max);
int16_t inquire_structures(int16_t mode, char* name);
int16_t inquire_views(int16_t mode, char* name);
int16_t inquire_structures_posted_to_view(int16_t mode, const char* view, char* name);
int16_t inquire_pick_list(int16_t mode, PickEntry& entry);

// The dump of the whole store into the log.
void dump_database();

// Files. save_structure writes a drawing file of the structure and of every structure it
// reaches through references; load_structure reads one back: the elements of the file's last
// structure are added to the named structure (made when missing), the others become new
// structures, and element ids go on after the largest read. A file that cannot be read whole
// adds nothing and gives 0 (1 when read). export_view_svg writes what the view shows, in its window, as SVG. A file
// written replaces the old one only once it is complete.
void save_structure(const char* structure, const char* path);
int16_t load_structure(const char* structure, const char* path);
void export_view_svg(const char* view, const char* path);

}  // namespace pictor
