// Where the tests find the image files made by others that they convert.
#pragma once

namespace quill::testing {

// The PNG test suite: valid files in every colour type, depth and interlace, and broken ones
// whose names begin with "x".
inline constexpr char kPngSuite[] = "/work/shared/corpus/pngsuite";

}  // namespace quill::testing
