// Entry of the desktop mode: the one symbol of the desktop module, which app/ opens only when
// the program enters the desktop mode.
#pragma once

extern "C" {

// Runs the desktop window until the user closes it and returns the process exit code.
typedef int (*QuillDesktopEntry)(void);

}  // extern "C"

namespace quill {

// The module's name (its file is platform::ModuleFileName of it) and its entry point.
inline constexpr char kDesktopModuleName[] = "quill_desktop";
inline constexpr char kDesktopEntryName[] = "QuillRunDesktopMode";

}  // namespace quill
