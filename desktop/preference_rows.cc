// The rows of the preferences dialog.
#include "desktop/preference_rows.h"

#include <algorithm>

namespace quill {
namespace {

using K = ControlKind;
using P = PreferencesSection;
using V = std::string_view;
using S = Settings;

constexpr V kSectionKeys[] = {"General",    "Interface", "Input",     "Output",  "Transform",
                              "Adjustment", "Frame",     "Watermark", "Advanced"};

constexpr V kUpdateRanges[] = {"Every day",      "Every week",     "Every month",
                               "Every 3 months", "Every 6 months", "Never"};
constexpr V kIconSizes[] = {"Small", "Medium", "Large", "Extra Large", "Huge"};
constexpr V kDdsLoadAs[] = {"Auto", "BGRA", "RGBA"};
constexpr V kFrameLoading[] = {"All Frames", "First Frame", "Middle Frame", "Last Frame",
                               "Random Frame"};
constexpr V kRawLoadAs[] = {"Auto", "RGB8", "RGB16", "RGB24", "RGB48HS", "RGB48"};
constexpr V kToneMapping[] = {"None", "Linear", "Adaptive Logarithmic", "DR Reduction",
                              "Gradient Domain"};
constexpr V kRle[] = {"None", "RLE"};
constexpr V kRleOnly[] = {"RLE"};
constexpr V kColorTable[] = {"Auto", "Exact"};
constexpr V kExrCompression[] = {"None", "ZIP", "PIZ", "PXR24", "B44"};
constexpr V kChroma[] = {"None", "Low", "Medium", "High"};
constexpr V kSaveAs[] = {"Baseline Standard", "Baseline Simple", "Baseline Optimized",
                         "Progressive"};
constexpr V kKeepMetadata[] = {"Metadata All", "Metadata No Private", "Metadata Profile Only"};
constexpr V kPngCompression[] = {"None", "ZLIB1", "ZLIB6", "ZLIB9"};
constexpr V kTiffCompression[] = {"None",         "CCITTFAX3", "CCITTFAX4", "PACKBITS", "DEFLATE",
                                  "ADOBEDEFLATE", "LZW",       "JPEG",      "LOGLUV"};
constexpr V kColorModel[] = {"RGB", "CMYK"};
constexpr V kRotationType[] = {"Simple Rotation", "Advanced Rotation"};
constexpr V kSizeUnits[] = {"Pixels", "Percent"};
constexpr V kResizeType[] = {"All Images", "Large Images"};
constexpr V kResizeAlgorithm[] = {"Box", "Bilinear", "Bspline", "Bicubic", "Catmullrom", "Lanczos"};
constexpr V kFrameType[] = {"None", "Frame Solid"};
constexpr V kWatermarkType[] = {"None", "Watermark Text", "Watermark Image"};
constexpr V kFontStyle[] = {"Regular", "Bold", "Italic", "Bold Italic"};
constexpr V kFontEffect[] = {"None", "Underline", "Strikeout"};
constexpr V kAlignment[] = {"Align Left", "Align Center", "Align Right"};
constexpr V kBoundary[] = {"Bound Image", "Bound Frame"};
constexpr V kPosition[] = {"Top-Left",    "Top-Center",    "Top-Right",
                           "Middle-Left", "Middle-Center", "Middle-Right",
                           "Bottom-Left", "Bottom-Center", "Bottom-Right"};
constexpr V kSize[] = {"Fixed"};
constexpr V kTimestamp[] = {"Current", "Original", "Custom"};
constexpr V kHistory[] = {"Clean On Exit", "Keep Folders"};

// Builders of the rows by control kind.
constexpr PreferenceRow Row(P section, V page, V label, K kind, SettingMember setting) {
  return {section, page, label, kind, setting, std::nullopt, {}, {}, 0, 0, false};
}
constexpr PreferenceRow Choice(P section, V page, V label, SettingMember setting,
                               std::span<const V> choices) {
  PreferenceRow row = Row(section, page, label, K::kDropDown, setting);
  row.choices = choices;
  return row;
}
constexpr PreferenceRow Number(P section, V page, V label, SettingMember setting, V unit) {
  PreferenceRow row = Row(section, page, label, K::kNumber, setting);
  row.unit_key = unit;
  return row;
}
constexpr PreferenceRow Slider(P section, V page, V label, SettingMember setting, int32_t minimum,
                               int32_t maximum, bool hidden = false) {
  PreferenceRow row = Row(section, page, label, K::kSlider, setting);
  row.minimum = minimum;
  row.maximum = maximum;
  row.hidden = hidden;
  return row;
}
constexpr PreferenceRow Paired(P section, V page, V label, K kind, SettingMember setting,
                               SettingMember second, std::span<const V> choices = {}) {
  PreferenceRow row = Row(section, page, label, kind, setting);
  row.second = second;
  row.choices = choices;
  return row;
}
constexpr PreferenceRow Depth(V extension, SettingMember setting) {
  return Row(P::kOutput, extension, "Bits Per Pixel", K::kBitDepth, setting);
}

#define SET(member) kSetting<&S::member>

constexpr PreferenceRow kRows[] = {
    // General
    Row(P::kGeneral, "", "Language", K::kLanguage, SET(language)),
    Choice(P::kGeneral, "", "Check For Updates", SET(update_range), kUpdateRanges),
    Row(P::kGeneral, "", "Save window position", K::kCheck, SET(save_window_position)),
    // Interface
    Row(P::kInterface, "", "UI Theme", K::kTheme, SET(ui_theme)),
    Choice(P::kInterface, "", "UI Size", SET(ui_size), kIconSizes),
    // Input
    Row(P::kInput, "", "Input Format", K::kFormatBox, SET(input_format)),
    Choice(P::kInput, "dds", "Load As", SET(dds_load_as), kDdsLoadAs),
    Choice(P::kInput, "gif", "Frame Loading", SET(gif_frame_loading), kFrameLoading),
    Choice(P::kInput, "ico", "Frame Loading", SET(ico_frame_loading), kFrameLoading),
    Choice(P::kInput, "raw", "Load As", SET(raw_load_as), kRawLoadAs),
    Number(P::kInput, "raw", "Header Size", SET(raw_header_size), "Bytes"),
    Number(P::kInput, "raw", "Image Width", SET(raw_image_width), "Pixels"),
    Number(P::kInput, "raw", "Image Height", SET(raw_image_height), "Pixels"),
    Choice(P::kInput, "raw", "Tone Mapping", SET(raw_tone_mapping), kToneMapping),
    Choice(P::kInput, "tiff", "Frame Loading", SET(tiff_frame_loading), kFrameLoading),
    // Output
    Row(P::kOutput, "", "Output Format", K::kFormatBox, SET(output_format)),
    Depth("bmp", SET(bmp_bpp)),
    Choice(P::kOutput, "bmp", "Compression", SET(bmp_compression), kRle),
    Choice(P::kOutput, "bmp", "Color Table", SET(bmp_color_table), kColorTable),
    Depth("dds", SET(dds_bpp)),
    Depth("exr", SET(exr_bpp)),
    Choice(P::kOutput, "exr", "Compression", SET(exr_compression), kExrCompression),
    Depth("gif", SET(gif_bpp)),
    Depth("hdr", SET(hdr_bpp)),
    Depth("ico", SET(ico_bpp)),
    Depth("j2k", SET(j2k_bpp)),
    Depth("jng", SET(jng_bpp)),
    Depth("jp2", SET(jp2_bpp)),
    Depth("jpg", SET(jpg_bpp)),
    Slider(P::kOutput, "jpg", "Image Quality", SET(jpg_quality), 1, 100),
    Choice(P::kOutput, "jpg", "Chroma Subsampling", SET(jpg_chroma), kChroma),
    Choice(P::kOutput, "jpg", "Save As", SET(jpg_save_as), kSaveAs),
    Choice(P::kOutput, "jpg", "Keep Metadata", SET(keep_metadata), kKeepMetadata),
    Depth("jxr", SET(jxr_bpp)),
    Depth("pbm", SET(pbm_bpp)),
    Depth("pcx", SET(pcx_bpp)),
    {P::kOutput,
     "pcx",
     "Compression",
     K::kFixedChoice,
     std::nullopt,
     std::nullopt,
     kRleOnly,
     {},
     0,
     0,
     false},
    Depth("pfm", SET(pfm_bpp)),
    Depth("pgm", SET(pgm_bpp)),
    Depth("png", SET(png_bpp)),
    Choice(P::kOutput, "png", "Compression", SET(png_compression), kPngCompression),
    Row(P::kOutput, "png", "Interlaced", K::kCheck, SET(png_interlaced)),
    Depth("ppm", SET(ppm_bpp)),
    Depth("psd", SET(psd_bpp)),
    Depth("tga", SET(tga_bpp)),
    Choice(P::kOutput, "tga", "Compression", SET(tga_compression), kRle),
    Depth("tiff", SET(tiff_bpp)),
    Choice(P::kOutput, "tiff", "Compression", SET(tiff_compression), kTiffCompression),
    Choice(P::kOutput, "tiff", "Color Model", SET(tiff_color_model), kColorModel),
    Depth("wbmp", SET(wbmp_bpp)),
    Depth("webp", SET(webp_bpp)),
    Depth("xpm", SET(xpm_bpp)),
    // Transform
    Row(P::kTransform, "", "Image Rotation", K::kCheck, SET(do_image_rotation)),
    Choice(P::kTransform, "", "Rotation Type", SET(image_rotation_type), kRotationType),
    Slider(P::kTransform, "", "Rotation Angle", SET(transform_image_rotation), 0, 360),
    Row(P::kTransform, "", "Background Color", K::kColourButton, SET(image_rotation_back_color)),
    Row(P::kTransform, "", "Image Resize", K::kCheck, SET(do_image_resize)),
    Paired(P::kTransform, "", "Image Width", K::kNumberWithUnit, SET(image_width),
           SET(image_width_unit), kSizeUnits),
    Paired(P::kTransform, "", "Image Height", K::kNumberWithUnit, SET(image_height),
           SET(image_height_unit), kSizeUnits),
    Row(P::kTransform, "", "Keep Aspect Ratio", K::kCheck, SET(keep_aspect_ratio)),
    Choice(P::kTransform, "", "Resize Type", SET(image_resize_type), kResizeType),
    Choice(P::kTransform, "", "Resize Algorithm", SET(image_resize_algorithm), kResizeAlgorithm),
    Row(P::kTransform, "", "Image Flip Horizontal", K::kCheck, SET(do_image_flip_horizontal)),
    Row(P::kTransform, "", "Image Flip Vertical", K::kCheck, SET(do_image_flip_vertical)),
    // Adjustment
    Row(P::kAdjustment, "", "Image Brightness", K::kOffsetSlider, SET(image_brightness)),
    Row(P::kAdjustment, "", "Image Contrast", K::kOffsetSlider, SET(image_contrast)),
    Row(P::kAdjustment, "", "Image Gamma", K::kGammaSlider, SET(image_gamma)),
    Row(P::kAdjustment, "", "Image Invert", K::kCheck, SET(image_invert)),
    Row(P::kAdjustment, "", "Image Greyscale", K::kCheck, SET(do_image_greyscale)),
    Row(P::kAdjustment, "", "Image Threshold", K::kCheck, SET(do_image_threshold)),
    Slider(P::kAdjustment, "", "Threshold Level", SET(image_threshold), 0, 255),
    // Frame
    Choice(P::kFrame, "", "Frame Type", SET(do_frame), kFrameType),
    Number(P::kFrame, "solid", "Left", SET(solid_left), "Pixels"),
    Number(P::kFrame, "solid", "Right", SET(solid_right), "Pixels"),
    Number(P::kFrame, "solid", "Top", SET(solid_top), "Pixels"),
    Number(P::kFrame, "solid", "Bottom", SET(solid_bottom), "Pixels"),
    Row(P::kFrame, "solid", "Left Color", K::kColourButton, SET(solid_left_color)),
    Row(P::kFrame, "solid", "Right Color", K::kColourButton, SET(solid_right_color)),
    Row(P::kFrame, "solid", "Top Color", K::kColourButton, SET(solid_top_color)),
    Row(P::kFrame, "solid", "Bottom Color", K::kColourButton, SET(solid_bottom_color)),
    Slider(P::kFrame, "solid", "Opacity", SET(solid_opacity), 1, 255),
    // Watermark
    Choice(P::kWatermark, "", "Watermark Type", SET(do_watermark), kWatermarkType),
    Row(P::kWatermark, "text", "Text", K::kText, SET(text)),
    Paired(P::kWatermark, "text", "Font", K::kFontList, SET(font), SET(fonts)),
    Number(P::kWatermark, "text", "Font Size", SET(font_size), "Points"),
    Number(P::kWatermark, "text", "Font Leading", SET(font_leading), "Pixels"),
    Paired(P::kWatermark, "text", "Font Color", K::kColourList, SET(font_color), SET(font_colors)),
    Choice(P::kWatermark, "text", "Font Style", SET(font_style), kFontStyle),
    Choice(P::kWatermark, "text", "Font Effect", SET(font_effect), kFontEffect),
    Row(P::kWatermark, "text", "Antialiasing", K::kCheck, SET(text_antialiasing)),
    Choice(P::kWatermark, "text", "Text Alignment", SET(text_alignment), kAlignment),
    Number(P::kWatermark, "text", "Text Padding", SET(text_padding), "Pixels"),
    Slider(P::kWatermark, "text", "Text Opacity", SET(text_opacity), 1, 255),
    Paired(P::kWatermark, "text", "Background Color", K::kColourList, SET(back_color),
           SET(back_colors)),
    Slider(P::kWatermark, "text", "Background Opacity", SET(back_opacity), 1, 255),
    Choice(P::kWatermark, "text", "Boundary", SET(text_boundary), kBoundary),
    Choice(P::kWatermark, "text", "Position", SET(text_position), kPosition),
    Number(P::kWatermark, "text", "X-Offset", SET(text_x_offset), "Pixels"),
    Number(P::kWatermark, "text", "Y-Offset", SET(text_y_offset), "Pixels"),
    Slider(P::kWatermark, "text", "Rotation Angle", SET(text_rotation), 0, 360),
    Choice(P::kWatermark, "text", "Size", SET(text_size), kSize),
    Slider(P::kWatermark, "text", "Scale", SET(text_scale), 1, 200, true),
    Row(P::kWatermark, "image", "Image", K::kImageFile, SET(image)),
    Row(P::kWatermark, "image", "Image Greyscale", K::kCheck, SET(image_greyscale)),
    Slider(P::kWatermark, "image", "Opacity", SET(image_opacity), 1, 255),
    Choice(P::kWatermark, "image", "Boundary", SET(image_boundary), kBoundary),
    Choice(P::kWatermark, "image", "Position", SET(image_position), kPosition),
    Number(P::kWatermark, "image", "X-Offset", SET(image_x_offset), "Pixels"),
    Number(P::kWatermark, "image", "Y-Offset", SET(image_y_offset), "Pixels"),
    Slider(P::kWatermark, "image", "Rotation Angle", SET(watermark_image_rotation), 0, 360),
    Choice(P::kWatermark, "image", "Size", SET(image_size), kSize),
    Slider(P::kWatermark, "image", "Scale", SET(image_scale), 1, 200, true),
    // Advanced
    Row(P::kAdvanced, "", "Filename Mask", K::kText, SET(filename_mask)),
    Choice(P::kAdvanced, "", "File Timestamp", SET(file_timestamp), kTimestamp),
    Row(P::kAdvanced, "", "Custom Timestamp", K::kDateTime, SET(custom_timestamp)),
    Choice(P::kAdvanced, "", "Out Folders History", SET(out_folders_history), kHistory),
    Slider(P::kAdvanced, "", "Out Folders Number", SET(out_folders_number), 1, 50),
    Row(P::kAdvanced, "", "Keep Subfolders", K::kCheck, SET(keep_subfolders)),
    Row(P::kAdvanced, "", "Skip Existing Files", K::kCheck, SET(skip_existing_files)),
};

#undef SET

}  // namespace

std::string_view SectionKey(PreferencesSection section) {
  return kSectionKeys[static_cast<size_t>(section)];
}

std::span<const PreferenceRow> PreferenceRows() { return kRows; }

const PreferenceRow* FindPreferenceRow(const SettingMember& setting) {
  const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [&](const PreferenceRow& r) {
    return r.setting && *r.setting == setting;
  });
  return row == std::end(kRows) ? nullptr : row;
}

}  // namespace quill
