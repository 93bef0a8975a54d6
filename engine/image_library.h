// Start-up of the image library, once per process.
#pragma once

namespace quill {

// Initialises the library's plugins the first time it is called; later calls do nothing. Safe
// to call from any thread; ConvertImage calls it itself.
void InitialiseImageLibrary();

}  // namespace quill
