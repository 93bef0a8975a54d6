// The table of the menu pictures.
#include "art/icons.h"

namespace quill::art {
namespace {

constexpr IconDrawing kIcons[] = {
    {"New", "new", DrawNew},
    {"Add", "add", DrawAdd},
    {"InFiles", "infiles", DrawInFiles},
    {"InFolder", "infolder", DrawInFolder},
    {"OutFolder", "outfolder", DrawOutFolder},
    {"OutFormat", "outformat", DrawOutFormat},
    {"FavFolder", "favfolder", DrawFavFolder},
    {"ImportFiles", "importfiles", DrawImportFiles},
    {"ExportFiles", "exportfiles", DrawExportFiles},
    {"Exit", "exit", DrawExit},
    {"Copy", "copy", DrawCopy},
    {"Delete", "delete", DrawDelete},
    {"SelectAll", "selectall", DrawSelectAll},
    {"Convert", "convert", DrawConvert},
    {"Error", "error", DrawError},
    {"Preferences", "preferences", DrawPreferences},
    {"CustomConverter", "customconverter", DrawCustomConverter},
    {"Help", "help", DrawHelp},
    {"Email", "email", DrawEmail},
    {"Web", "web", DrawWeb},
    {"Updates", "updates", DrawUpdates},
    {"About", "about", DrawAbout},
};

}  // namespace

std::span<const IconDrawing> Icons() { return kIcons; }

}  // namespace quill::art
