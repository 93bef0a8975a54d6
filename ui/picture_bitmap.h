// The desktop's pictures as the toolkit's bitmaps.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

#include <string_view>

#include "desktop/pictures.h"

namespace quill {

// The picture with its alpha; an invalid bitmap for an empty picture.
wxBitmap ToBitmap(const Picture& picture);

// The picture of `name` in `set`, at `side` x `side` pixels when side is above 0 and the picture
// has another size (scaled smoothly); an invalid bitmap when the set has no such picture.
wxBitmap SetBitmap(const ImageSet& set, std::string_view name, int side = 0);

// The program's icon in every built-in size, for the window frames.
wxIconBundle ProgramIcons();

}  // namespace quill
