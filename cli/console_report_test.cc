// Every line of the debug report names a setting of the table, and the lines of each format are
// those its settings give, in the order and with the labels the report has always printed.
#include "cli/console_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace quill {
namespace {

std::vector<std::string_view> Labels(const std::vector<ReportLine>& lines) {
  std::vector<std::string_view> labels;
  for (const ReportLine& line : lines) labels.push_back(line.label);
  return labels;
}

TEST(ConsoleReportTest, EveryLineNamesASetting) {
  std::vector<std::span<const ReportLine>> sections = {
      RotationReport(),    ResizeReport(),         FrameReport(),       TextWatermarkReport(),
      TextWatermarkTail(), ImageWatermarkReport(), ImageWatermarkTail()};
  std::vector<std::vector<ReportLine>> format_lines;
  for (std::string_view format : ReportedInputFormats()) {
    ASSERT_FALSE(InputFormatReport(format).empty()) << format;
    format_lines.push_back(InputFormatReport(format));
  }
  for (std::string_view format : ReportedOutputFormats()) {
    const std::vector<ReportLine> lines = OutputFormatReport(format);
    ASSERT_FALSE(lines.empty()) << format;
    const SettingInfo* depth = FindSetting(lines.front().member);
    ASSERT_NE(depth, nullptr) << format;
    EXPECT_TRUE(depth->is_depth) << format;
    EXPECT_TRUE(depth->key.ends_with(" BPP")) << format;
    format_lines.push_back(lines);
  }
  for (const auto& lines : format_lines) sections.push_back(lines);
  for (const auto& section : sections) {
    for (const ReportLine& line : section) {
      EXPECT_NE(FindSetting(line.member), nullptr) << line.label;
      EXPECT_TRUE(line.label.ends_with(": ")) << line.label;
    }
  }
  EXPECT_TRUE(InputFormatReport("png").empty());
  EXPECT_TRUE(OutputFormatReport("").empty());
}

TEST(ConsoleReportTest, FormatLinesComeFromTheFormatsSettings) {
  EXPECT_EQ(ReportedInputFormats(),
            (std::vector<std::string_view>{"dds", "gif", "ico", "tiff", "raw"}));
  EXPECT_EQ(ReportedOutputFormats(), (std::vector<std::string_view>{
                                         "bmp", "dds", "exr", "gif",  "hdr",  "ico",  "j2k", "jng",
                                         "jp2", "jpg", "jxr", "pbm",  "pcx",  "pfm",  "pgm", "png",
                                         "ppm", "psd", "tga", "tiff", "wbmp", "webp", "xpm"}));
  EXPECT_EQ(Labels(OutputFormatReport("jpg")),
            (std::vector<std::string_view>{"JPG BPP: ", "JPG Quality: ", "JPG Chroma Subsampling: ",
                                           "JPG Save As: ", "Keep Metadata: "}));
  EXPECT_EQ(
      Labels(OutputFormatReport("tiff")),
      (std::vector<std::string_view>{"TIFF BPP: ", "TIFF Compression: ", "TIFF Color Model: "}));
  EXPECT_EQ(Labels(OutputFormatReport("png")),
            (std::vector<std::string_view>{"PNG BPP: ", "PNG Compression: ", "PNG Interlaced: "}));
  EXPECT_EQ(
      Labels(InputFormatReport("raw")),
      (std::vector<std::string_view>{"RAW Load As: ", "RAW Header Size: ", "RAW Image Width: ",
                                     "RAW Image Height: ", "RAW Tone Mapping: "}));
  EXPECT_EQ(Labels(InputFormatReport("tiff")),
            (std::vector<std::string_view>{"TIFF Frame Loading: "}));
}

TEST(ConsoleReportTest, ValuesArePrintedByKind) {
  Settings settings;
  ResetSettings(settings, DefaultsFlavour::kConsole);
  settings.jpg_save_as = SaveAs::kProgressive;
  settings.image_gamma = 2.345f;
  settings.jpg_chroma = static_cast<Chroma>(77);  // a code without keyword prints nothing
  settings.image_rotation_back_color = "FF00AA";
  settings.tiff_compression = TiffCompression::kCcittFax3;  // the words of the format
  EXPECT_EQ(ReportValue<&Settings::jpg_save_as>(settings), "PROGRESSIVE");
  EXPECT_EQ(ReportValue<&Settings::jpg_chroma>(settings), "");
  EXPECT_EQ(ReportValue<&Settings::image_gamma>(settings), "2.35");
  EXPECT_EQ(ReportValue<&Settings::image_rotation_back_color>(settings), "FF00AA");
  EXPECT_EQ(ReportValue<&Settings::jpg_quality>(settings), "95");
  EXPECT_EQ(ReportValue<&Settings::tiff_compression>(settings), "CCITTFAX3");
}

}  // namespace
}  // namespace quill
