// Pictures of folders: one to add, one to write into and a favourite.
#include "art/icons.h"
#include "art/parts.h"

namespace quill::art {
namespace {

// A star pixel by pixel for the smallest size.
constexpr std::string_view kStar16[] = {"....o....", "...o#o...", "ooo###ooo", "o#######o",
                                        ".o#####o.", ".o##o##o.", "o##o.o##o", "ooo...ooo"};

}  // namespace

void DrawInFolder(Painter& p) {
  Folder(p, 0, 2, 15, 14);
  PlusBadge(p, 8, 8, 8, 3);
}

void DrawOutFolder(Painter& p) {
  Folder(p, 0, 4, 14, 15);
  p.Draw(Arrow(p, 12.5, 13, 12.5, 0, 3, 7, 4), Tone::kGreen);
}

void DrawFavFolder(Painter& p) {
  Folder(p, 0, 2, 15, 14);
  if (p.tiny()) {
    p.PixelArt({std::begin(kStar16), std::end(kStar16)}, 7, 8, Tone::kYellow);
  } else {
    Star(p, 11.5, 11.5, 4.5, Tone::kYellow);
  }
}

}  // namespace quill::art
