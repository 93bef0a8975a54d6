// The watermark font on the drawing module's fonts.
#include "engine/watermark_font.h"

#include <cmath>
#include <cstdlib>

#include "engine/drawing_backend.h"
#include "settings/settings.h"

namespace quill {

// The drawing module's font, destroyed with the watermark font.
struct WatermarkFont::Parts {
  QuillDrawingFont* font = nullptr;

  ~Parts() {
    if (font != nullptr) DrawingFunctions()->font_destroy(font);
  }
};

WatermarkFont::WatermarkFont(std::unique_ptr<Parts> parts, int pixel_height)
    : parts_(std::move(parts)), pixel_height_(pixel_height) {}

WatermarkFont::~WatermarkFont() = default;

namespace {

// The cell height that a size of 0 stands for: the default height of a font made without one.
constexpr int64_t kDefaultCellHeight = 16;

}  // namespace

std::unique_ptr<WatermarkFont> WatermarkFont::Create(const std::string& family, int32_t size,
                                                     FontStyle style, FontEffect effect) {
  // The size in points at 96 dots per inch gives the character height; a negative size gives
  // the height of the whole character cell instead, and 0 the default cell.
  const int64_t height = size == 0
                             ? kDefaultCellHeight
                             : std::llround(std::abs(static_cast<double>(size)) * 96.0 / 72.0);
  const bool cell_height = size <= 0;
  // A font taller than any canvas can draw nothing; one of no pixels draws nothing either.
  if (height < 1 || height > kMaxCanvasSide) return nullptr;
  const QuillDrawingTable* drawing = DrawingFunctions();
  if (drawing == nullptr) return nullptr;

  const bool bold = style == FontStyle::kBold || style == FontStyle::kBoldItalic;
  const bool italic = style == FontStyle::kItalic || style == FontStyle::kBoldItalic;
  auto parts = std::make_unique<Parts>();
  parts->font = drawing->font_create(family.data(), family.size(), static_cast<int>(height),
                                     cell_height, bold, italic, effect == FontEffect::kUnderline,
                                     effect == FontEffect::kStrikethrough);
  if (parts->font == nullptr) return nullptr;
  const int pixel_height = drawing->font_pixel_height(parts->font);
  if (pixel_height > kMaxCanvasSide) return nullptr;
  return std::unique_ptr<WatermarkFont>(new WatermarkFont(std::move(parts), pixel_height));
}

std::unique_ptr<WatermarkFont> WatermarkFont::Create(const Settings& settings) {
  return Create(settings.font, settings.font_size, settings.font_style, settings.font_effect);
}

WatermarkFont::Extent WatermarkFont::Measure(std::string_view line, bool antialias) const {
  Extent extent;
  DrawingFunctions()->font_measure(parts_->font, line.data(), line.size(), antialias, &extent.width,
                                   &extent.height);
  return extent;
}

void WatermarkFont::Draw(Canvas& canvas, std::string_view line, int x, int y, Rgba colour,
                         bool antialias) const {
  if (!canvas.valid()) return;
  DrawingFunctions()->font_draw(parts_->font, canvas.canvas_, line.data(), line.size(), x, y,
                                ModuleColour(colour), antialias);
}

std::string WatermarkFont::ResolvedFamily() const {
  return DrawingFunctions()->font_family(parts_->font);
}

}  // namespace quill
