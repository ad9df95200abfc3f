/*
 * Checks the SVG driver by comparing the exact markup it writes with expected strings. Each
 * drawing test builds operations by hand and passes them through a temporary file, which is read
 * back and cut down to the drawn elements. The picture, tree and caption given at the end are
 * empty, so the elements compared come from the recorded operations.
 */
#include "destinations/files/svg_destination.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// Draws `operations` with the SVG driver into a fresh file and gives the file's elements,
// without the head and tail that every picture has.
std::string drawn(std::initializer_list<drawing_operation> operations) {
  // mkstemp overwrites the X's in place, so the name must be a writable array; the descriptor is
  // closed at once because the driver opens the file by name.
  char name[] = "/tmp/svg_driver_test_XXXXXX";
  ::close(::mkstemp(name));
  {
    // The inner block ends the driver variable's scope before the file is read back.
    auto driver = open_svg_destination(name);
    for (const drawing_operation& operation : operations) driver->record(operation);
    const screen picture{};
    const drawn_tree tree{};
    const std::vector<std::string> caption{};
    driver->drawing_finished(finished_frame{picture, tree, caption});
  }
  std::ifstream file(name);
  std::stringstream content;
  content << file.rdbuf();
  std::remove(name);
  std::string text = content.str();
  const std::size_t start = text.find("<g ");
  return text.substr(text.find('\n', start) + 1, text.rfind("</g>") - text.find('\n', start) - 1);
}

// Fields fill in list order, so {10, 20} sets fields[0], fields[1] and a count of 2; the list must
// fit the array.
drawing_operation operation(operation_kind kind, std::initializer_list<int> fields,
                            std::string_view text = {}, std::uint8_t colour = 15) {
  drawing_operation o{};
  o.kind = kind;
  for (int f : fields) o.fields[o.field_count++] = f;
  o.text = text;
  o.colour = colour;
  return o;
}

// The control character becomes a visible box because XML 1.0 cannot hold it, even escaped.
TEST(SvgDriver, TextIsCharacterDataWhateverItHolds) {
  EXPECT_EQ(drawn({operation(operation_kind::text, {10, 20}, "a<b&c>\x01")}),
            "<text x=\"10\" y=\"27\" fill=\"#FFFFFF\">a&lt;b&amp;c&gt;&#x25A1;</text>\n");
}

// Coordinates move by half a unit, 30 to 30.5, while radii stay as given. Start, colour, move and
// close leave no element.
TEST(SvgDriver, EachOperationThatDrawsIsOneElementInItsColour) {
  drawing_operation line = operation(operation_kind::line_to, {30, 40}, {}, 4);
  line.from_x = 1;
  line.from_y = 2;
  EXPECT_EQ(drawn({operation(operation_kind::start_graphics, {0, 0}, "BGI\\"),
                   operation(operation_kind::set_colour, {4}), line,
                   operation(operation_kind::move_to, {5, 5}),
                   operation(operation_kind::ellipse, {100, 50, 0, 360, 10, 5}, {}, 9),
                   operation(operation_kind::close_graphics, {})}),
            "<line x1=\"1.5\" y1=\"2.5\" x2=\"30.5\" y2=\"40.5\" stroke=\"#AA0000\"/>\n"
            "<ellipse cx=\"100.5\" cy=\"50.5\" rx=\"10\" ry=\"5\" stroke=\"#5555FF\"/>\n");
}

// From 90 to 0 the sweep is 270 degrees, so the large-arc flag is 1; from 0 to 90 it is 0.
TEST(SvgDriver, EllipsesThatAreNoWholeOutline) {
  // A radius of 0 is the stroke the screen draws for it, both 0 a dot; part of an outline is
  // an arc, counter-clockwise on the screen, the long way round when it spans more than half.
  EXPECT_EQ(drawn({operation(operation_kind::ellipse, {10, 20, 0, 360, 0, 4}),
                   operation(operation_kind::ellipse, {10, 20, 0, 360, 0, 0}),
                   operation(operation_kind::ellipse, {100, 100, 0, 90, 10, 20}),
                   operation(operation_kind::ellipse, {100, 100, 90, 0, 10, 20}),
                   operation(operation_kind::ellipse, {100, 100, -90, 0, 10, 20})}),
            "<line x1=\"10.5\" y1=\"16.5\" x2=\"10.5\" y2=\"24.5\" stroke=\"#FFFFFF\"/>\n"
            "<line x1=\"10.5\" y1=\"20.5\" x2=\"10.5\" y2=\"20.5\" stroke=\"#FFFFFF\"/>\n"
            "<path d=\"M 110.500 100.500 A 10 20 0 0 0 100.500 80.500\" stroke=\"#FFFFFF\"/>\n"
            "<path d=\"M 100.500 80.500 A 10 20 0 1 0 110.500 100.500\" stroke=\"#FFFFFF\"/>\n"
            "<path d=\"M 100.500 120.500 A 10 20 0 0 0 110.500 100.500\" stroke=\"#FFFFFF\"/>\n");
}

TEST(SvgDriver, FileThatCannotBeCreatedStartsNoDriver) {
  EXPECT_EQ(open_svg_destination("/nonexistent-folder/tree.svg"), nullptr);
}

}  // namespace
