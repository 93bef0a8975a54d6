// Canvases on Cairo image surfaces.
#include <new>

#include "engine/drawing/functions.h"

namespace quill::drawing {
namespace {

// A drawing context on a canvas, destroyed at the end of the scope.
class Context {
 public:
  explicit Context(cairo_surface_t* surface) : cr_(cairo_create(surface)) {}
  ~Context() { cairo_destroy(cr_); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  cairo_t* get() const { return cr_; }

 private:
  cairo_t* cr_;
};

}  // namespace

void SetSource(cairo_t* cr, QuillDrawingColour colour) {
  cairo_set_source_rgba(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                        colour.alpha / 255.0);
}

QuillDrawingCanvas* CanvasCreate(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  auto* canvas = new (std::nothrow) QuillDrawingCanvas;
  if (canvas == nullptr) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  canvas->surface = surface;  // a new image surface is cleared to transparent
  return canvas;
}

void CanvasDestroy(QuillDrawingCanvas* canvas) {
  if (canvas == nullptr) return;
  cairo_surface_destroy(canvas->surface);
  delete canvas;
}

void CanvasFill(QuillDrawingCanvas* canvas, QuillDrawingColour colour) {
  const Context cr(canvas->surface);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  SetSource(cr.get(), colour);
  cairo_paint(cr.get());
}

void CanvasFillRectangle(QuillDrawingCanvas* canvas, double x, double y, double width,
                         double height, QuillDrawingColour colour) {
  const Context cr(canvas->surface);
  SetSource(cr.get(), colour);
  cairo_rectangle(cr.get(), x, y, width, height);
  cairo_fill(cr.get());
}

void CanvasFillPolygon(QuillDrawingCanvas* canvas, const QuillDrawingPoint* points, size_t count,
                       QuillDrawingColour colour) {
  if (count == 0) return;
  const Context cr(canvas->surface);
  SetSource(cr.get(), colour);
  // Folded outlines (bands wider than the image) fill by the alternate rule.
  cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
  cairo_move_to(cr.get(), points[0].x, points[0].y);
  for (size_t i = 1; i < count; ++i) cairo_line_to(cr.get(), points[i].x, points[i].y);
  cairo_close_path(cr.get());
  cairo_fill(cr.get());
}

void CanvasDraw(QuillDrawingCanvas* target, const QuillDrawingCanvas* source, uint8_t opacity) {
  const Context cr(target->surface);
  cairo_set_source_surface(cr.get(), source->surface, 0, 0);
  cairo_paint_with_alpha(cr.get(), opacity / 255.0);
}

const unsigned char* CanvasPixels(QuillDrawingCanvas* canvas, int* stride) {
  cairo_surface_flush(canvas->surface);
  *stride = cairo_image_surface_get_stride(canvas->surface);
  return cairo_image_surface_get_data(canvas->surface);
}

}  // namespace quill::drawing
