// Canvases on the drawing module's canvases; the conversion of their pixels to a library image.
#include "engine/canvas.h"

#include <utility>
#include <vector>

#include "engine/drawing_backend.h"

namespace quill {

bool WithinCanvasLimits(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxCanvasSide && height <= kMaxCanvasSide &&
         width * height <= kMaxCanvasPixels;
}

Canvas::Canvas(int width, int height) {
  if (!WithinCanvasLimits(width, height)) return;
  const QuillDrawingTable* drawing = DrawingFunctions();
  if (drawing == nullptr) return;
  canvas_ = drawing->canvas_create(width, height);
  if (canvas_ == nullptr) return;
  width_ = width;
  height_ = height;
}

Canvas::~Canvas() {
  if (canvas_ != nullptr) DrawingFunctions()->canvas_destroy(canvas_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : canvas_(std::exchange(other.canvas_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  if (this != &other) {
    if (canvas_ != nullptr) DrawingFunctions()->canvas_destroy(canvas_);
    canvas_ = std::exchange(other.canvas_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

void Canvas::Fill(Rgba colour) {
  if (!valid()) return;
  DrawingFunctions()->canvas_fill(canvas_, ModuleColour(colour));
}

void Canvas::FillRectangle(double x, double y, double width, double height, Rgba colour) {
  if (!valid()) return;
  DrawingFunctions()->canvas_fill_rectangle(canvas_, x, y, width, height, ModuleColour(colour));
}

void Canvas::FillPolygon(std::span<const Point> points, Rgba colour) {
  if (!valid() || points.empty()) return;
  std::vector<QuillDrawingPoint> corners;
  corners.reserve(points.size());
  for (const Point& point : points) corners.push_back({point.x, point.y});
  DrawingFunctions()->canvas_fill_polygon(canvas_, corners.data(), corners.size(),
                                          ModuleColour(colour));
}

void Canvas::Draw(const Canvas& other, uint8_t opacity) {
  if (!valid() || !other.valid()) return;
  DrawingFunctions()->canvas_draw(canvas_, other.canvas_, opacity);
}

Image Canvas::ToImage() const {
  if (!valid()) return Image();
  Image image(FreeImage_Allocate(width_, height_, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                 FI_RGBA_BLUE_MASK));
  if (!image) return image;
  int stride = 0;
  const unsigned char* data = DrawingFunctions()->canvas_pixels(canvas_, &stride);
  for (int y = 0; y < height_; ++y) {
    const auto* source =
        reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    // The library's rows run from the bottom up.
    BYTE* target = FreeImage_GetScanLine(image.get(), height_ - 1 - y);
    for (int x = 0; x < width_; ++x, target += 4) {
      const uint32_t pixel = source[x];
      const uint32_t alpha = pixel >> 24;
      uint32_t red = (pixel >> 16) & 0xFF;
      uint32_t green = (pixel >> 8) & 0xFF;
      uint32_t blue = pixel & 0xFF;
      if (alpha == 0) {
        red = green = blue = 0;
      } else if (alpha < 255) {
        // Un-premultiplied with rounding, as a PNG encoder of the surface does it.
        red = (red * 255 + alpha / 2) / alpha;
        green = (green * 255 + alpha / 2) / alpha;
        blue = (blue * 255 + alpha / 2) / alpha;
      }
      target[FI_RGBA_RED] = static_cast<BYTE>(red);
      target[FI_RGBA_GREEN] = static_cast<BYTE>(green);
      target[FI_RGBA_BLUE] = static_cast<BYTE>(blue);
      target[FI_RGBA_ALPHA] = static_cast<BYTE>(alpha);
    }
  }
  return image;
}

}  // namespace quill
