// The drawing module, opened when the first canvas or font of the process is made, so that runs
// that draw nothing never load the drawing libraries.
#pragma once

#include "engine/canvas.h"
#include "engine/drawing_table.h"

namespace quill {

// The drawing module's functions: opened on the first call and kept for the rest of the
// process. Null when the module cannot be found or loaded, or belongs to another build; then
// no canvas and no font can be made. Safe to call from any thread.
const QuillDrawingTable* DrawingFunctions();

inline QuillDrawingColour ModuleColour(Rgba colour) {
  return {colour.red, colour.green, colour.blue, colour.alpha};
}

}  // namespace quill
