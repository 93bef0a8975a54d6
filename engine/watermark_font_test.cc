// The watermark font: when one can be made, its pixel height, and measuring that matches the
// drawing.
#include "engine/watermark_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/run_resources.h"
#include "platform/posix/test_util.h"
#include "settings/settings.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

// The face that fontconfig gives for `family`, read from its file with FreeType: its family
// name and the height of its cell (ascender minus descender) per unit of character height.
struct FaceCell {
  std::string family;
  double cell_per_em = 0;
};

FaceCell ReadFaceCell(const std::string& family) {
  FaceCell result;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult found = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &found);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  int index = 0;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch &&
      FT_Init_FreeType(&library) == 0 &&
      FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) == 0) {
    result.family = face->family_name;
    result.cell_per_em = static_cast<double>(face->ascender - face->descender) / face->units_per_EM;
    FT_Done_Face(face);
  }
  if (library != nullptr) FT_Done_FreeType(library);
  if (match != nullptr) FcPatternDestroy(match);
  return result;
}

TEST(WatermarkFontTest, MadeFromAnyFamilyOrNone) {
  const struct {
    const char* family;
    int size;
    bool made;
    int pixel_height;
  } cases[] = {
      {"Arial", 14, true, 19},  // round(14 x 96 / 72) = round(18.67)
      {"Arial", 12, true, 16},
      {"Arial", 1, true, 1},
      {"No Such Family At All", 14, true, 19},  // fontconfig finds a substitute
      {"", 14, true, 19},                       // the system's default face
      {"Arial", 30000, false, 0},               // taller than any canvas
      {"Arial", -30000, false, 0},              // a cell taller than any canvas
  };
  for (const auto& c : cases) {
    const auto font =
        WatermarkFont::Create(c.family, c.size, FontStyle::kRegular, FontEffect::kNone);
    ASSERT_EQ(font != nullptr, c.made) << c.family << " " << c.size;
    if (font) {
      EXPECT_EQ(font->pixel_height(), c.pixel_height) << c.size;
      EXPECT_FALSE(font->ResolvedFamily().empty());
    }
  }
  // Without a name, the face fontconfig gives by default.
  const auto unnamed = WatermarkFont::Create("", 14, FontStyle::kRegular, FontEffect::kNone);
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->ResolvedFamily(), ReadFaceCell("sans").family);
}

// A size of 0 or below names the height of the whole character cell, ascent plus descent: the
// font is the largest whose cell fits. 0 stands for a cell of 16 pixels, as -12 points does.
TEST(WatermarkFontTest, ASizeOfZeroOrBelowSetsTheCellHeight) {
  const FaceCell face = ReadFaceCell("Arial");
  ASSERT_GT(face.cell_per_em, 1.0);
  const struct {
    int size;
    int cell;  // round(-size x 96 / 72), or 16
  } cases[] = {{0, 16}, {-12, 16}, {-20, 27}, {-1, 1}, {-75, 100}, {-300, 400}};
  for (const auto& c : cases) {
    const auto font =
        WatermarkFont::Create("Arial", c.size, FontStyle::kRegular, FontEffect::kNone);
    ASSERT_NE(font, nullptr) << c.size;
    EXPECT_EQ(font->ResolvedFamily(), face.family);
    // At least one pixel, however small the cell.
    const int expected = std::max(1, static_cast<int>(std::floor(c.cell / face.cell_per_em)));
    EXPECT_EQ(font->pixel_height(), expected) << c.size;
  }
}

TEST(WatermarkFontTest, NoFontWithoutAnyFaceOnTheSystem) {
  testing::TempFolder folder;
  const std::string config = folder / "fonts.conf";
  testing::WriteFile(config, "<?xml version=\"1.0\"?><fontconfig><cachedir>" + folder.path() +
                                 "</cachedir></fontconfig>");
  // Fontconfig's configuration is the process's, so the test changes it in a child.
  const auto child = platform::testing::RunInChild([&] {
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    FcInitReinitialize();
    return WatermarkFont::Create("Arial", 14, FontStyle::kRegular, FontEffect::kNone) == nullptr
               ? 0
               : 1;
  });
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

TEST(WatermarkFontTest, MeasuresLinesAsTheyAreDrawn) {
  const auto regular = WatermarkFont::Create("Arial", 14, FontStyle::kRegular, FontEffect::kNone);
  const auto bold = WatermarkFont::Create("Arial", 14, FontStyle::kBold, FontEffect::kNone);
  ASSERT_TRUE(regular && bold);
  const WatermarkFont::Extent word = regular->Measure("Hello", true);
  const WatermarkFont::Extent longer = regular->Measure("Hello, world", true);
  const WatermarkFont::Extent empty = regular->Measure("", true);
  EXPECT_GT(word.width, 20);
  EXPECT_GT(longer.width, word.width);
  EXPECT_GE(word.height, 19);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, word.height);
  EXPECT_GT(bold->Measure("Hello, world", true).width, longer.width);
  // Invalid UTF-8 is measured (and drawn) with replacement characters, not cut short.
  EXPECT_GT(regular
                ->Measure("ab\xFF\xFE"
                          "cd",
                          false)
                .width,
            regular->Measure("abcd", false).width);

  // The ink stays inside the measured box.
  Canvas canvas(longer.width + 20, longer.height + 20);
  regular->Draw(canvas, "Hello, world", 10, 10, Rgba{0, 0, 0, 255}, false);
  const Image image = canvas.ToImage();
  int inked_left = 1 << 30, inked_right = -1, inked_top = 1 << 30, inked_bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const BYTE* row = FreeImage_GetScanLine(image.get(), image.height() - 1 - y);
    for (int x = 0; x < image.width(); ++x) {
      if (row[4 * x + FI_RGBA_ALPHA] != 0) {
        inked_left = std::min(inked_left, x);
        inked_right = std::max(inked_right, x);
        inked_top = std::min(inked_top, y);
        inked_bottom = std::max(inked_bottom, y);
      }
    }
  }
  ASSERT_GE(inked_right, 0) << "nothing was drawn";
  EXPECT_GE(inked_left, 10);
  EXPECT_LT(inked_right, 10 + longer.width);
  EXPECT_GE(inked_top, 10);
  EXPECT_LT(inked_bottom, 10 + longer.height);
}

TEST(WatermarkFontTest, TheRunsFontLivesWithItsResources) {
  Settings settings;
  ResetSettings(settings, DefaultsFlavour::kConsole);
  RunResources run;
  EXPECT_EQ(run.watermark_font(), nullptr);
  ASSERT_TRUE(run.LoadWatermarkFont(settings));
  EXPECT_EQ(run.watermark_font()->pixel_height(), 19);
  settings.font_size = 30000;  // taller than any canvas
  RunResources none;
  EXPECT_FALSE(none.LoadWatermarkFont(settings));
  EXPECT_EQ(none.watermark_font(), nullptr);
}

}  // namespace
}  // namespace quill
