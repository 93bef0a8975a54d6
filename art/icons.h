// The pictures of the menus, toolbars and buttons, one drawing per command name, each drawn at
// any size in either style.
#pragma once

#include <span>
#include <string_view>

#include "art/painter.h"

namespace quill::art {

struct IconDrawing {
  std::string_view name;  // the picture's name in the image sets
  std::string_view file;  // its file name in a theme archive, without size and extension
  void (*draw)(Painter&);
};

// Every picture of the menu set, in the order of the menu names.
std::span<const IconDrawing> Icons();

// Pictures of paper: files, lists and what is done with them.
void DrawNew(Painter& p);
void DrawAdd(Painter& p);
void DrawInFiles(Painter& p);
void DrawOutFormat(Painter& p);
void DrawImportFiles(Painter& p);
void DrawExportFiles(Painter& p);
void DrawCopy(Painter& p);
void DrawSelectAll(Painter& p);
void DrawCustomConverter(Painter& p);
void DrawConvert(Painter& p);

// Pictures of folders.
void DrawInFolder(Painter& p);
void DrawOutFolder(Painter& p);
void DrawFavFolder(Painter& p);

// Signs and things: leaving, deleting, errors, settings, help, mail, the web, updates, about.
void DrawExit(Painter& p);
void DrawDelete(Painter& p);
void DrawError(Painter& p);
void DrawPreferences(Painter& p);
void DrawHelp(Painter& p);
void DrawEmail(Painter& p);
void DrawWeb(Painter& p);
void DrawUpdates(Painter& p);
void DrawAbout(Painter& p);

}  // namespace quill::art
