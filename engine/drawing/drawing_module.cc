// The drawing module's entry point: the table of its canvas and font functions. It is the only
// symbol the module exports.
#include "engine/drawing/functions.h"

extern "C" __attribute__((visibility("default"))) const QuillDrawingTable* QuillDrawingFunctions() {
  using namespace quill::drawing;
  static const QuillDrawingTable table = {
      quill::kDrawingTableVersion,
      CanvasCreate,
      CanvasDestroy,
      CanvasFill,
      CanvasFillRectangle,
      CanvasFillPolygon,
      CanvasDraw,
      CanvasPixels,
      FontCreate,
      FontDestroy,
      FontFamily,
      FontMeasure,
      FontDraw,
      FontPixelHeight,
  };
  return &table;
}
