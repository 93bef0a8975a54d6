// Entry of the desktop mode: the one symbol of the desktop module, which app/ opens only when
// the program enters the desktop mode.
#pragma once

#include <stddef.h>

extern "C" {

// What the program hands the desktop mode: the files and folders that its input list starts
// with, `path_count` texts in UTF-8, each a whole path.
struct QuillDesktopStart {
  const char* const* paths;
  size_t path_count;
};

// Runs the desktop window until the user closes it and returns the process exit code.
typedef int (*QuillDesktopEntry)(const QuillDesktopStart*);

}  // extern "C"

namespace quill {

// The module's name (its file is platform::ModuleFileName of it) and its entry point.
inline constexpr char kDesktopModuleName[] = "quill_desktop";
inline constexpr char kDesktopEntryName[] = "QuillRunDesktopMode";

}  // namespace quill
