// The debug report's tables. The lines of a format are those of its settings in the settings
// table, so a format's options are listed in one place.
#include "cli/console_report.h"

#include <algorithm>
#include <cstdio>

#include "settings/vocabulary.h"

namespace quill {
namespace {

using S = Settings;

constexpr ReportLine kRotationReport[] = {
    {"Image Rotation Type: ", kSetting<&S::image_rotation_type>},
    {"Image Rotation: ", kSetting<&S::transform_image_rotation>},
    {"Image Rotation Back Color: ", kSetting<&S::image_rotation_back_color>},
};

constexpr ReportLine kResizeReport[] = {
    {"Keep Aspect Ratio: ", kSetting<&S::keep_aspect_ratio>},
    {"Image Resize Type: ", kSetting<&S::image_resize_type>},
    {"Image Resize Algorithm: ", kSetting<&S::image_resize_algorithm>},
};

constexpr ReportLine kFrameReport[] = {
    {"Frame left: ", kSetting<&S::solid_left>},
    {"Frame right: ", kSetting<&S::solid_right>},
    {"Frame top: ", kSetting<&S::solid_top>},
    {"Frame bottom: ", kSetting<&S::solid_bottom>},
    {"Frame left color: ", kSetting<&S::solid_left_color>},
    {"Frame right color: ", kSetting<&S::solid_right_color>},
    {"Frame top color: ", kSetting<&S::solid_top_color>},
    {"Frame bottom color: ", kSetting<&S::solid_bottom_color>},
    {"Frame opacity: ", kSetting<&S::solid_opacity>},
};

constexpr ReportLine kTextWatermarkReport[] = {
    {"Watermark text: ", kSetting<&S::text>},
    {"Watermark font: ", kSetting<&S::font>},
    {"Watermark font size: ", kSetting<&S::font_size>},
    {"Watermark font leading: ", kSetting<&S::font_leading>},
    {"Watermark font color: ", kSetting<&S::font_color>},
    {"Watermark font style: ", kSetting<&S::font_style>},
    {"Watermark font effect: ", kSetting<&S::font_effect>},
    {"Watermark text antialiasing: ", kSetting<&S::text_antialiasing>},
    {"Watermark text alignment: ", kSetting<&S::text_alignment>},
    {"Watermark text padding: ", kSetting<&S::text_padding>},
    {"Watermark text opacity: ", kSetting<&S::text_opacity>},
    {"Watermark background color: ", kSetting<&S::back_color>},
    {"Watermark background opacity: ", kSetting<&S::back_opacity>},
    {"Watermark boundary: ", kSetting<&S::text_boundary>},
    {"Watermark position: ", kSetting<&S::text_position>},
};

constexpr ReportLine kTextWatermarkTail[] = {
    {"Watermark rotation: ", kSetting<&S::text_rotation>},
    {"Watermark size/mode: ", kSetting<&S::text_size>},
};

constexpr ReportLine kImageWatermarkReport[] = {
    {"Watermark image: ", kSetting<&S::image>},
    {"Watermark greyscale: ", kSetting<&S::image_greyscale>},
    {"Watermark opacity: ", kSetting<&S::image_opacity>},
    {"Watermark boundary: ", kSetting<&S::image_boundary>},
    {"Watermark position: ", kSetting<&S::image_position>},
};

constexpr ReportLine kImageWatermarkTail[] = {
    {"Watermark rotation: ", kSetting<&S::watermark_image_rotation>},
    {"Watermark size/mode: ", kSetting<&S::image_size>},
};

constexpr std::string_view kInputGroup = "Input";
constexpr std::string_view kOutputGroup = "Output";

// A format's line label: the setting's report label or its key, then ": ". The labels are
// made once and kept, so the lines may point into them.
std::string_view FormatLabel(const SettingInfo& row) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> all;
    for (const SettingInfo& r : SettingsTable()) {
      all.push_back(std::string(r.report_label.empty() ? r.key : r.report_label) + ": ");
    }
    return all;
  }();
  return labels[static_cast<size_t>(&row - SettingsTable().data())];
}

// The lines of the settings of `group` that belong to `format`, in table order.
std::vector<ReportLine> FormatLines(std::string_view group, std::string_view format) {
  std::vector<ReportLine> lines;
  if (format.empty()) return lines;
  for (const SettingInfo& row : SettingsTable()) {
    if (row.group == group && row.format == format) lines.push_back({FormatLabel(row), row.member});
  }
  return lines;
}

// The formats that settings of `group` belong to, in table order.
std::vector<std::string_view> FormatsOf(std::string_view group) {
  std::vector<std::string_view> formats;
  for (const SettingInfo& row : SettingsTable()) {
    if (row.group != group || row.format.empty()) continue;
    if (std::find(formats.begin(), formats.end(), row.format) == formats.end()) {
      formats.push_back(row.format);
    }
  }
  return formats;
}

}  // namespace

std::vector<ReportLine> InputFormatReport(std::string_view format) {
  return FormatLines(kInputGroup, format);
}

std::vector<ReportLine> OutputFormatReport(std::string_view format) {
  return FormatLines(kOutputGroup, format);
}

std::vector<std::string_view> ReportedInputFormats() { return FormatsOf(kInputGroup); }
std::vector<std::string_view> ReportedOutputFormats() { return FormatsOf(kOutputGroup); }
std::span<const ReportLine> RotationReport() { return kRotationReport; }
std::span<const ReportLine> ResizeReport() { return kResizeReport; }
std::span<const ReportLine> FrameReport() { return kFrameReport; }
std::span<const ReportLine> TextWatermarkReport() { return kTextWatermarkReport; }
std::span<const ReportLine> TextWatermarkTail() { return kTextWatermarkTail; }
std::span<const ReportLine> ImageWatermarkReport() { return kImageWatermarkReport; }
std::span<const ReportLine> ImageWatermarkTail() { return kImageWatermarkTail; }

std::string ReportValue(const Settings& settings, const SettingInfo& row) {
  if (row.vocabulary) {
    const int64_t code = GetNumber(settings, row);
    for (const Keyword& keyword : row.keywords) {
      if (keyword.code == code) return std::string(keyword.word);
    }
    return {};
  }
  switch (row.type()) {
    case SettingType::kText:
      return GetText(settings, row);
    case SettingType::kFloat: {
      char text[64];
      std::snprintf(text, sizeof text, "%.2f", GetDecimal(settings, row));
      return text;
    }
    default:
      return std::to_string(GetNumber(settings, row));
  }
}

}  // namespace quill
