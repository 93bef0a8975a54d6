// The lines of the console's debug report: labels and the settings they show.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace quill {

// One labelled line of the debug report: the label, then the setting's value. The setting is
// named by its member, so a line cannot name a setting that does not exist.
struct ReportLine {
  std::string_view label;  // with its ": "
  SettingMember member;
};

// The load options shown for an input format, in table order: the settings of the "Input"
// group that belong to the format; empty for one without any ("png").
std::vector<ReportLine> InputFormatReport(std::string_view format);
// The options shown for an output format, its depth setting first: the settings of the
// "Output" group that belong to the format; empty for an unknown one.
std::vector<ReportLine> OutputFormatReport(std::string_view format);
// Every format that has report lines, input and output, in table order.
std::vector<std::string_view> ReportedInputFormats();
std::vector<std::string_view> ReportedOutputFormats();

std::span<const ReportLine> RotationReport();
std::span<const ReportLine> ResizeReport();
std::span<const ReportLine> FrameReport();
// The text watermark's lines before the offset line and after it.
std::span<const ReportLine> TextWatermarkReport();
std::span<const ReportLine> TextWatermarkTail();
std::span<const ReportLine> ImageWatermarkReport();
std::span<const ReportLine> ImageWatermarkTail();

// A setting's value as the report prints it: a keyword setting by its keyword (nothing for a
// code without one), a float with two decimals, a number in decimal, a text as stored.
std::string ReportValue(const Settings& settings, const SettingInfo& row);
// The same for the setting of a member: ReportValue<&Settings::image_width_unit>(settings).
template <auto kMember>
std::string ReportValue(const Settings& settings) {
  return ReportValue(settings, SettingRow<kMember>());
}

}  // namespace quill
