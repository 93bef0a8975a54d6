// The settings table: one row per persisted setting, in record order.
#include <array>
#include <type_traits>
#include <utility>

#include "settings/settings.h"

namespace quill {
namespace {

using S = Settings;

template <auto kMember>
using MemberType = std::remove_cvref_t<decltype(std::declval<Settings&>().*kMember)>;

// Builds a row: a kind-specific starting function below, then the columns that differ from
// their defaults.
struct Row {
  SettingInfo info;

  constexpr Row Depth() const {
    Row r = *this;
    r.info.is_depth = true;
    return r;
  }
  constexpr Row ReportLabel(std::string_view label) const {
    Row r = *this;
    r.info.report_label = label;
    return r;
  }
  constexpr Row Format(std::string_view extension) const {
    Row r = *this;
    r.info.format = extension;
    return r;
  }
  constexpr Row Rule(DefaultRule rule) const {
    Row r = *this;
    r.info.default_rule = rule;
    return r;
  }
  constexpr Row ConsoleDefault(int32_t value) const {
    Row r = *this;
    r.info.console_default = value;
    return r;
  }
  constexpr Row Missing(int32_t value) const {
    Row r = *this;
    r.info.missing_value = value;
    return r;
  }
  constexpr Row WrittenLast() const {
    Row r = *this;
    r.info.written_last = true;
    return r;
  }
  // A console option that takes a value; how it reads the value follows from the setting.
  constexpr Row Option(std::string_view name) const {
    Row r = *this;
    r.info.option = name;
    if (r.info.kind == ValueKind::kKeyword) {
      r.info.option_form = OptionForm::kKeyword;
    } else if (r.info.type() == SettingType::kText) {
      r.info.option_form = OptionForm::kText;
    } else if (r.info.type() == SettingType::kFloat) {
      r.info.option_form = OptionForm::kDecimal;
    } else {
      r.info.option_form = OptionForm::kInteger;
    }
    return r;
  }
  // A console option without a value that always stores `value`.
  constexpr Row FlagOption(std::string_view name, int8_t value) const {
    Row r = *this;
    r.info.option = name;
    r.info.option_form = OptionForm::kFlag;
    r.info.flag_value = value;
    return r;
  }
  constexpr Row ProfileName(std::string_view name) const {
    Row r = *this;
    r.info.profile_option = name;
    return r;
  }
  constexpr Row Also(int8_t Settings::*member, int8_t value) const {
    Row r = *this;
    r.info.also = member;
    r.info.also_value = value;
    return r;
  }
  template <auto kMember, KeywordCode Code>
  constexpr Row Also(Code value) const {
    static_assert(std::is_same_v<MemberType<kMember>, Code>, "the code of another vocabulary");
    Row r = *this;
    r.info.also = KeywordMemberOf<kMember>();
    r.info.also_value = CodeNumber(value);
    return r;
  }
};

constexpr Row Start(std::string_view group, std::string_view key, SettingMember member,
                    std::string_view name, ValueKind kind) {
  Row r;
  r.info.group = group;
  r.info.key = key;
  r.info.member = member;
  r.info.member_name = name;
  r.info.kind = kind;
  return r;
}

template <typename T>
constexpr Row Number(std::string_view group, std::string_view key, T Settings::*member,
                     std::string_view name, double value) {
  Row r = Start(group, key, member, name, ValueKind::kNumber);
  r.info.default_number = value;
  return r;
}

constexpr Row Flag(std::string_view group, std::string_view key, int8_t Settings::*member,
                   std::string_view name, int8_t value) {
  Row r = Start(group, key, member, name, ValueKind::kFlag);
  r.info.default_number = value;
  return r;
}

// The vocabulary, words and default of a keyword setting, from its code enum.
template <KeywordCode Code>
constexpr Row WithKeywords(Row r, Code value) {
  r.info.kind = ValueKind::kKeyword;
  r.info.vocabulary = VocabularyOf<Code>::value;
  r.info.keywords = VocabularyOf<Code>::keywords;
  r.info.default_number = CodeNumber(value);
  return r;
}

// A keyword setting whose member holds its code enum.
template <auto kMember, KeywordCode Code>
constexpr Row KeywordSetting(std::string_view group, std::string_view key, std::string_view name,
                             Code value) {
  static_assert(std::is_same_v<MemberType<kMember>, Code>, "the code of another vocabulary");
  return WithKeywords(Start(group, key, KeywordMemberOf<kMember>(), name, ValueKind::kKeyword),
                      value);
}

constexpr Row Text(std::string_view group, std::string_view key, std::string Settings::*member,
                   std::string_view name, std::string_view value) {
  Row r = Start(group, key, member, name, ValueKind::kText);
  r.info.default_text = value;
  return r;
}

constexpr Row Colour(std::string_view group, std::string_view key, std::string Settings::*member,
                     std::string_view name, std::string_view value) {
  Row r = Start(group, key, member, name, ValueKind::kColour);
  r.info.default_text = value;
  return r;
}

constexpr Row Date(std::string_view group, std::string_view key, int32_t Settings::*member,
                   std::string_view name) {
  return Start(group, key, member, name, ValueKind::kDate).Rule(DefaultRule::kCurrentDate);
}

// The member and its name, spelled once.
#define M(name) &S::name, #name
#define KEYWORD(group, key, name, value) KeywordSetting<&S::name>(group, key, #name, value)

constexpr char kColourChoices[] = "000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF";

constexpr Row kRows[] = {
    // General
    Number("General", "CFG", M(cfg), kConfigurationLayout).Missing(0),
    Text("General", "Language", M(language), "en"),
    Number("General", "Update Range", M(update_range), 2),
    Date("General", "Update Date", M(update_date)),
    Flag("General", "Save Window Position", M(save_window_position), 1),
    // Window
    Flag("Window", "IsMaximized", M(is_maximized), 0),
    Number("Window", "X", M(x), 0).Rule(DefaultRule::kScreenX).Missing(100).WrittenLast(),
    Number("Window", "Y", M(y), 0).Rule(DefaultRule::kScreenY).Missing(100).WrittenLast(),
    Number("Window", "Width", M(width), 510),
    Number("Window", "Height", M(height), 330),
    // Interface
    Text("Interface", "UI Theme", M(ui_theme), "handdrawn"),
    Number("Interface", "UI Size", M(ui_size), 2),
    // Input
    Text("Input", "Format", M(input_format), "").Rule(DefaultRule::kFirstInputFormat),
    KEYWORD("Input", "DDS Load As", dds_load_as, DdsLoadAs::kAuto)
        .Format("dds")
        .Option("--dds-load-as"),
    KEYWORD("Input", "GIF Frame Loading", gif_frame_loading, FrameLoading::kAll)
        .Format("gif")
        .Option("--gif-frame-loading"),
    KEYWORD("Input", "ICO Frame Loading", ico_frame_loading, FrameLoading::kAll)
        .Format("ico")
        .Option("--ico-frame-loading"),
    KEYWORD("Input", "TIFF Frame Loading", tiff_frame_loading, FrameLoading::kAll)
        .Format("tiff")
        .Option("--tiff-frame-loading"),
    KEYWORD("Input", "RAW Load As", raw_load_as, RawLoadAs::kAuto)
        .Format("raw")
        .Option("--raw-load-as"),
    Number("Input", "RAW Header Size", M(raw_header_size), 0)
        .Format("raw")
        .Option("--raw-header-size"),
    Number("Input", "RAW Image Width", M(raw_image_width), 0).Format("raw").Option("--raw-width"),
    Number("Input", "RAW Image Height", M(raw_image_height), 0)
        .Format("raw")
        .Option("--raw-height"),
    KEYWORD("Input", "RAW Tone Mapping", raw_tone_mapping, ToneMapping::kAl)
        .Format("raw")
        .Option("--raw-tone-mapping"),
    // Output
    Text("Output", "Format", M(output_format), "").Rule(DefaultRule::kFirstOutputFormat),
    Number("Output", "BMP BPP", M(bmp_bpp), 0).Depth().Format("bmp").Option("--bmp-bpp"),
    KEYWORD("Output", "BMP Compression", bmp_compression, RleCompression::kNone)
        .Format("bmp")
        .Option("--bmp-compression"),
    KEYWORD("Output", "BMP Color Table", bmp_color_table, ColorTable::kAuto)
        .Format("bmp")
        .Option("--bmp-color-table"),
    Number("Output", "DDS BPP", M(dds_bpp), 0).Depth().Format("dds").Option("--dds-bpp"),
    Number("Output", "EXR BPP", M(exr_bpp), 0).Depth().Format("exr").Option("--exr-bpp"),
    KEYWORD("Output", "EXR Compression", exr_compression, ExrCompression::kNone)
        .Format("exr")
        .Option("--exr-compression"),
    Number("Output", "GIF BPP", M(gif_bpp), 0).Depth().Format("gif").Option("--gif-bpp"),
    Number("Output", "HDR BPP", M(hdr_bpp), 0).Depth().Format("hdr").Option("--hdr-bpp"),
    Number("Output", "ICO BPP", M(ico_bpp), 0).Depth().Format("ico").Option("--ico-bpp"),
    Number("Output", "J2K BPP", M(j2k_bpp), 0).Depth().Format("j2k").Option("--j2k-bpp"),
    Number("Output", "JNG BPP", M(jng_bpp), 0).Depth().Format("jng").Option("--jng-bpp"),
    Number("Output", "JP2 BPP", M(jp2_bpp), 0).Depth().Format("jp2").Option("--jp2-bpp"),
    Number("Output", "JPG BPP", M(jpg_bpp), 0).Depth().Format("jpg").Option("--jpg-bpp"),
    Number("Output", "JPG Quality", M(jpg_quality), 95).Format("jpg").Option("--jpg-quality"),
    KEYWORD("Output", "JPG Chroma", jpg_chroma, Chroma::kNone)
        .ReportLabel("JPG Chroma Subsampling")
        .Format("jpg")
        .Option("--jpg-chroma"),
    KEYWORD("Output", "JPG Save As", jpg_save_as, SaveAs::kStandard)
        .Format("jpg")
        .Option("--jpg-save-as"),
    // The Exif block, comments and XMP a JPEG file keeps; the colour profile it always keeps.
    KEYWORD("Output", "Keep Metadata", keep_metadata, KeepMetadata::kAll)
        .Format("jpg")
        .Option("--keep-metadata"),
    Number("Output", "JXR BPP", M(jxr_bpp), 0).Depth().Format("jxr").Option("--jxr-bpp"),
    Number("Output", "PBM BPP", M(pbm_bpp), 0).Depth().Format("pbm").Option("--pbm-bpp"),
    Number("Output", "PCX BPP", M(pcx_bpp), 0).Depth().Format("pcx").Option("--pcx-bpp"),
    Number("Output", "PFM BPP", M(pfm_bpp), 0).Depth().Format("pfm").Option("--pfm-bpp"),
    Number("Output", "PGM BPP", M(pgm_bpp), 0).Depth().Format("pgm").Option("--pgm-bpp"),
    Number("Output", "PNG BPP", M(png_bpp), 0).Depth().Format("png").Option("--png-bpp"),
    KEYWORD("Output", "PNG Compression", png_compression, PngCompression::kNone)
        .Format("png")
        .Option("--png-compression"),
    Flag("Output", "PNG Interlaced", M(png_interlaced), 0)
        .Format("png")
        .FlagOption("--png-interlaced", 1),
    Number("Output", "PPM BPP", M(ppm_bpp), 0).Depth().Format("ppm").Option("--ppm-bpp"),
    Number("Output", "PSD BPP", M(psd_bpp), 0).Depth().Format("psd").Option("--psd-bpp"),
    Number("Output", "TGA BPP", M(tga_bpp), 0).Depth().Format("tga").Option("--tga-bpp"),
    KEYWORD("Output", "TGA Compression", tga_compression, RleCompression::kNone)
        .Format("tga")
        .Option("--tga-compression"),
    Number("Output", "TIFF BPP", M(tiff_bpp), 0).Depth().Format("tiff").Option("--tiff-bpp"),
    KEYWORD("Output", "TIFF Compression", tiff_compression, TiffCompression::kNone)
        .Format("tiff")
        .Option("--tiff-compression"),
    KEYWORD("Output", "TIFF Color Model", tiff_color_model, ColorModel::kRgb)
        .Format("tiff")
        .Option("--tiff-color-model"),
    Number("Output", "WBMP BPP", M(wbmp_bpp), 0).Depth().Format("wbmp").Option("--wbmp-bpp"),
    Number("Output", "WEBP BPP", M(webp_bpp), 0).Depth().Format("webp").Option("--webp-bpp"),
    Number("Output", "XPM BPP", M(xpm_bpp), 0).Depth().Format("xpm").Option("--xpm-bpp"),
    // Transform
    Flag("Transform", "Do Image Rotation", M(do_image_rotation), 0),
    KEYWORD("Transform", "Image Rotation Type", image_rotation_type, RotationType::kSimple)
        .Option("--rotation-type"),
    Number("Transform", "Image Rotation", M(transform_image_rotation), 0)
        .Option("--rotation")
        .Also(&S::do_image_rotation, 1),
    Colour("Transform", "Image Rotation Back Color", M(image_rotation_back_color), "000000")
        .Option("--rotation-back-color"),
    Flag("Transform", "Do Image Resize", M(do_image_resize), 0),
    Number("Transform", "Image Width", M(image_width), 0)
        .Option("--width")
        .Also(&S::do_image_resize, 1),
    KEYWORD("Transform", "Image Width Unit", image_width_unit, SizeUnit::kPixels)
        .Option("--width-unit"),
    Number("Transform", "Image Height", M(image_height), 0)
        .Option("--height")
        .Also(&S::do_image_resize, 1),
    KEYWORD("Transform", "Image Height Unit", image_height_unit, SizeUnit::kPixels)
        .Option("--height-unit"),
    Flag("Transform", "Keep Aspect Ratio", M(keep_aspect_ratio), 1)
        .ConsoleDefault(0)
        .Missing(1)
        .FlagOption("--keep-aspect-ratio", 1),
    KEYWORD("Transform", "Image Resize Type", image_resize_type, ResizeType::kAllImages)
        .Option("--resize-type"),
    KEYWORD("Transform", "Image Resize Algorithm", image_resize_algorithm, ResizeFilter::kBicubic)
        .Option("--resize-algorithm"),
    Flag("Transform", "Do Image Flip Horizontal", M(do_image_flip_horizontal), 0)
        .FlagOption("--flip-horizontal", 1),
    Flag("Transform", "Do Image Flip Vertical", M(do_image_flip_vertical), 0)
        .FlagOption("--flip-vertical", 1),
    // Adjustment
    Flag("Adjustment", "Do Image Color Correction", M(do_image_color_correction), 0),
    Number("Adjustment", "Image Brightness", M(image_brightness), 0)
        .Option("--brightness")
        .Also(&S::do_image_color_correction, 1),
    Number("Adjustment", "Image Contrast", M(image_contrast), 0)
        .Option("--contrast")
        .Also(&S::do_image_color_correction, 1),
    Number("Adjustment", "Image Gamma", M(image_gamma), 1.0)
        .Option("--gamma")
        .Also(&S::do_image_color_correction, 1),
    Flag("Adjustment", "Image Invert", M(image_invert), 0)
        .FlagOption("--invert", 1)
        .Also(&S::do_image_color_correction, 1),
    Flag("Adjustment", "Do Image Greyscale", M(do_image_greyscale), 0).FlagOption("--greyscale", 1),
    Flag("Adjustment", "Do Image Threshold", M(do_image_threshold), 0),
    Number("Adjustment", "Image Threshold", M(image_threshold), 0)
        .Option("--threshold")
        .Also(&S::do_image_threshold, 1),
    // Frame
    KEYWORD("Frame", "Do Frame", do_frame, FrameKind::kNone),
    Number("Frame", "Solid Left", M(solid_left), 0)
        .Option("--fr-solid-left")
        .Also<&S::do_frame>(FrameKind::kSolid),
    Number("Frame", "Solid Right", M(solid_right), 0)
        .Option("--fr-solid-right")
        .Also<&S::do_frame>(FrameKind::kSolid),
    Number("Frame", "Solid Top", M(solid_top), 0)
        .Option("--fr-solid-top")
        .Also<&S::do_frame>(FrameKind::kSolid),
    Number("Frame", "Solid Bottom", M(solid_bottom), 0)
        .Option("--fr-solid-bottom")
        .Also<&S::do_frame>(FrameKind::kSolid),
    Colour("Frame", "Solid Left Color", M(solid_left_color), "000000")
        .Option("--fr-solid-left-color"),
    Colour("Frame", "Solid Right Color", M(solid_right_color), "000000")
        .Option("--fr-solid-right-color"),
    Colour("Frame", "Solid Top Color", M(solid_top_color), "000000").Option("--fr-solid-top-color"),
    Colour("Frame", "Solid Bottom Color", M(solid_bottom_color), "000000")
        .Option("--fr-solid-bottom-color"),
    Number("Frame", "Solid Opacity", M(solid_opacity), 255)
        .Option("--fr-solid-opacity")
        .ProfileName("--wm-solid-opacity"),
    // Watermark
    KEYWORD("Watermark", "Do Watermark", do_watermark, WatermarkKind::kNone),
    Text("Watermark", "Text", M(text), "Converted with Quillmere")
        .Option("--wm-text")
        .Also<&S::do_watermark>(WatermarkKind::kText),
    Text("Watermark", "Fonts", M(fonts), "Arial,Tahoma,Verdana"),
    Text("Watermark", "Font", M(font), "Arial").Option("--wm-font"),
    Number("Watermark", "Font Size", M(font_size), 14).Option("--wm-font-size"),
    Number("Watermark", "Font Leading", M(font_leading), 0).Option("--wm-font-leading"),
    Text("Watermark", "Font Colors", M(font_colors), kColourChoices),
    Colour("Watermark", "Font Color", M(font_color), "FFFFFF").Option("--wm-font-color"),
    KEYWORD("Watermark", "Font Style", font_style, FontStyle::kRegular).Option("--wm-font-style"),
    KEYWORD("Watermark", "Font Effect", font_effect, FontEffect::kNone).Option("--wm-font-effect"),
    Flag("Watermark", "Text Antialiasing", M(text_antialiasing), 0)
        .FlagOption("--wm-text-antialiasing", 1),
    KEYWORD("Watermark", "Text Alignment", text_alignment, Alignment::kLeft)
        .Option("--wm-text-alignment"),
    Number("Watermark", "Text Padding", M(text_padding), 0).Option("--wm-text-padding"),
    Number("Watermark", "Text Opacity", M(text_opacity), 255).Option("--wm-text-opacity"),
    Text("Watermark", "Back Colors", M(back_colors), kColourChoices),
    Colour("Watermark", "Back Color", M(back_color), "000000").Option("--wm-back-color"),
    Number("Watermark", "Back Opacity", M(back_opacity), 1).Option("--wm-back-opacity"),
    KEYWORD("Watermark", "Text Boundary", text_boundary, Boundary::kImage)
        .Option("--wm-text-boundary"),
    KEYWORD("Watermark", "Text Position", text_position, Position::kBottomRight)
        .Option("--wm-text-position"),
    Number("Watermark", "Text X Offset", M(text_x_offset), 10).Option("--wm-text-x-offset"),
    Number("Watermark", "Text Y Offset", M(text_y_offset), 10).Option("--wm-text-y-offset"),
    Number("Watermark", "Text Rotation", M(text_rotation), 0).Option("--wm-text-rotation"),
    KEYWORD("Watermark", "Text Size", text_size, WatermarkSize::kFixed).Option("--wm-text-size"),
    Number("Watermark", "Text Scale", M(text_scale), 10),
    Text("Watermark", "Image", M(image), "")
        .Option("--wm-image")
        .Also<&S::do_watermark>(WatermarkKind::kImage),
    Flag("Watermark", "Image Greyscale", M(image_greyscale), 0)
        .FlagOption("--wm-image-greyscale", 1),
    Number("Watermark", "Image Opacity", M(image_opacity), 255).Option("--wm-image-opacity"),
    KEYWORD("Watermark", "Image Boundary", image_boundary, Boundary::kImage)
        .Option("--wm-image-boundary"),
    KEYWORD("Watermark", "Image Position", image_position, Position::kBottomRight)
        .Option("--wm-image-position"),
    Number("Watermark", "Image X Offset", M(image_x_offset), 10).Option("--wm-image-x-offset"),
    Number("Watermark", "Image Y Offset", M(image_y_offset), 10).Option("--wm-image-y-offset"),
    Number("Watermark", "Image Rotation", M(watermark_image_rotation), 0)
        .Option("--wm-image-rotation"),
    KEYWORD("Watermark", "Image Size", image_size, WatermarkSize::kFixed).Option("--wm-image-size"),
    Number("Watermark", "Image Scale", M(image_scale), 10),
    // Advanced
    Text("Advanced", "Filename Mask", M(filename_mask), "%filename%.%ext%")
        .Option("--filename-mask"),
    KEYWORD("Advanced", "File Timestamp", file_timestamp, FileTimestamp::kCurrent)
        .Option("--file-timestamp"),
    Date("Advanced", "Custom Timestamp", M(custom_timestamp)).Option("--file-timestamp-custom"),
    Flag("Advanced", "Out Folders History", M(out_folders_history), 1),
    Number("Advanced", "Out Folders Number", M(out_folders_number), 5),
    Flag("Advanced", "Keep Subfolders", M(keep_subfolders), 1).FlagOption("--no-subfolders", 0),
    // An input whose output path already holds a file is left out, so that a run that was
    // stopped or failed can be started again and converts only the rest.
    Flag("Advanced", "Skip Existing Files", M(skip_existing_files), 0)
        .FlagOption("--skip-existing", 1),
    // File
    Text("File", "Recent Out Folders", M(recent_out_folders), ""),
    Text("File", "Recent Files", M(recent_files), ""),
    // Privacy
    Flag("Privacy", "Clean Recent Files", M(clean_recent_files), 0),
};

#undef M
#undef KEYWORD

constexpr std::array<SettingInfo, std::size(kRows)> MakeTable() {
  std::array<SettingInfo, std::size(kRows)> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = kRows[i].info;
  return table;
}

constexpr std::array<SettingInfo, std::size(kRows)> kTable = MakeTable();

constexpr std::string_view kGroups[] = {"General",   "Window",    "Interface",  "Input",
                                        "Output",    "Transform", "Adjustment", "Frame",
                                        "Watermark", "Advanced",  "File",       "Privacy"};

}  // namespace

std::span<const SettingInfo> SettingsTable() { return kTable; }

std::span<const std::string_view> SettingGroups() { return kGroups; }

}  // namespace quill
