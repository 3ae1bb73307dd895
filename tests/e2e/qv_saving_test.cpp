// qv keeping what it is asked to: an export that would overwrite the drawing or write a type
// qv does not write is refused before anything runs, and a drawing that cannot be saved ends
// the run with its own status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qv_session.hpp"
#include "support/text_file.hpp"

namespace {

const std::string DRAWING = "QV drawing 1\nstructure \"S1\"\ncircle 0 2 0 1 1 0 0 5\nend\n";

TEST(QvSaving, AnExportOverTheDrawingOrOfATypeQvDoesNotWriteIsAUsageError) {
  const struct {
    const char* arguments;
    const char* said;
  } cases[] = {
      {"--export mine.qvd", "qv: --export mine.qvd: qv writes no file of that type (.svg, .dxf, .pdf or .png)\n"},
      {"--export x.eps d.qvd", "qv: --export x.eps: qv writes no file of that type (.svg, .dxf, .pdf or .png)\n"},
      {"--export-view x.pdf d.qvd", "qv: --export-view x.pdf: qv writes no file of that type (.svg)\n"},
      {"--export-view x.dxf d.qvd", "qv: --export-view x.dxf: qv writes no file of that type (.svg)\n"},
      {"--export d.svg d.svg", "qv: --export d.svg: that is the drawing file\n"},
      {"--export link.svg d.qvd", "qv: --export link.svg: that is the drawing file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    TemporaryDirectory directory;
    std::ofstream("d.qvd") << DRAWING;
    std::filesystem::create_symlink("d.qvd", "link.svg");
    const Session::Run run = run_qv(std::string("--headless ") + c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.said);
    EXPECT_EQ(file_text("d.qvd"), DRAWING);
    EXPECT_FALSE(std::filesystem::exists("mine.qvd") || std::filesystem::exists("x.eps") ||
                 std::filesystem::exists("x.pdf"));
  }
}

TEST(QvSaving, ADrawingThatCannotBeSavedEndsTheRunWithItsOwnStatus) {
  TemporaryDirectory directory;
  std::ofstream("plain") << "x";
  Session s;
  s.choose("Points").coordinate({1, 1});
  const Session::Run run = s.run("", "plain/d.qvd");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "qv: the drawing was not saved to plain/d.qvd: Not a directory\n");
  EXPECT_EQ(file_text("plain"), "x");
}

}  // namespace
