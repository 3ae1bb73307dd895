// Names, texts and details given as nullptr: every operation takes them as the empty text.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/scripted_input.hpp"
#include "support/store_listing.hpp"

using namespace pictor;

namespace {

class NullNames : public FreshStore {};

// Every operation that takes a name, a text or a detail, with `n` in each of those places,
// first while nothing has that name and then while a structure and a view have it: the log,
// the dump and what the inquiries answered.
Lines session(const char* n) {
  fresh_store();
  Lines answers;
  const auto every_operation = [&] {
    Point a{0.1, 0.1}, b{0.5, 0.5}, c, d;
    int16_t on_off = -1, colour = -1, border = -1;
    char field[NAME_SIZE] = "UNWRITTEN";
    report_error(n, n);
    close_structure(n);
    empty_structure(n);
    structure_pickability(n, ON);
    structure_highlight(n, OFF);
    structure_visibility(n, ON);
    close_view(n);
    set_window(n, 10, 10);
    pan(n, {1, 1});
    zoom(n, a, b);
    post_structure_to_view(n, n);
    post_all_to_view(n);
    post_to_all_views(n);
    set_class_visibility(n, 0, ON);
    change_reference_name(n, -1, n, n);
    change_reference_abs(n, n, -1, {1, 1}, 10, 2);
    change_reference_rel(n, n, -1, {1, 1}, 10, 1);
    std::string found = std::to_string(inquire_structure_visibility(n, on_off));
    found += std::to_string(inquire_view_attributes(n, colour, border));
    found += std::to_string(inquire_class_visibility(n, 0, on_off));
    found += std::to_string(inquire_view_transformation(n, a, b, c, d));
    found += std::to_string(inquire_structures_posted_to_view(0, n, field));
    answers.push_back(found + " " + field);
    answers.push_back("exists " + std::to_string(structure_exists(n)) + std::to_string(view_exists(n)));
    copy_name(field, n, NAME_SIZE);
    answers.push_back(std::string("copied '") + field + "'");
    unpost_structure_from_view(n, n);
    unpost_all_from_view(n);
    unpost_from_all_views(n);
    delete_element(n, 1);
    delete_element_range(n, 0, 2);
  };
  every_operation();
  Point a{0.1, 0.1}, b{0.5, 0.5};
  open_view(n, a, b, 0, 1);
  open_structure(n);
  // A null text or reference name is refused (see the null pointer table); the empty ones are
  // taken.
  draw_text(0, {0, 0}, "", 1, 1, 0);
  draw_reference("", {0, 0}, 0, 1);
  open_structure_immediate(n);
  InputResponse response{};
  {
    ScriptedInput click("click-ndc 0.3 0.3");
    NameSet locator = 0;
    name_set_add(locator, LOCATOR);
    request_input(locator, 0, n, response);
  }
  answers.push_back("answer " + std::to_string(response.type) + " '" + response.view + "'");
  every_operation();
  change_structure_name(n, "RENAMED");
  change_structure_name("RENAMED", n);
  change_structure_name(n, n);
  Lines result = log_lines();
  for (const std::string& line : dump_lines()) result.push_back(line);
  result.insert(result.end(), answers.begin(), answers.end());
  delete_structure(n);
  delete_view(n);
  answers.push_back("deleted " + std::to_string(structure_exists("")) + std::to_string(view_exists("")));
  result.push_back(answers.back());
  return result;
}

}  // namespace

TEST_F(NullNames, EveryOperationTakesANullNameAsTheEmptyName) {
  const Lines with_empty = session("");
  for (const char* seen : {"exists 00", "exists 01", "answer 0 ''", "copied ''", "deleted 00"})
    EXPECT_NE(std::find(with_empty.begin(), with_empty.end(), seen), with_empty.end()) << seen;
  EXPECT_EQ(session(nullptr), with_empty);
}
