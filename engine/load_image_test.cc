// Loading an input file: the checked file decoded through its read-ahead window, with the
// chunks the check drops skipped, and the metadata that an output may carry.
#include "engine/load_image.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/exif_test_blocks.h"
#include "engine/image_library.h"
#include "engine/png_check.h"
#include "engine/png_test_chunks.h"
#include "engine/save_image.h"
#include "engine/test_images.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

using testing::Chunk;
using testing::Claiming;
using testing::Deflated;
using testing::kMemory;
using testing::PngWith;

TEST(LoadImageTest, RefusesHugeClaimsAndLimitsWhatOutputsCarry) {
  testing::TempFolder folder;
  // Dropped chunks are skipped while the file is decoded: the bomb in the middle is never read.
  const std::string bomb =
      Chunk("zTXt", "Comment" + std::string(2, '\0') + Deflated(std::string(7'500'000, 'a')));
  const std::string many = Chunk("tEXt", "Title" + std::string(1, '\0') + "kept");
  testing::WriteFile(folder / "bomb.png", PngWith(many + bomb + many));
  const LoadedImage defused = LoadCheckedPng(folder / "bomb.png");
  ASSERT_TRUE(defused.image);
  EXPECT_EQ(defused.image.width(), 16);
  EXPECT_EQ(testing::PixelAt(defused.image, 2, 2), testing::kRed);
  FITAG* title = nullptr;
  EXPECT_TRUE(FreeImage_GetMetadata(FIMD_COMMENTS, defused.image.get(), "Title", &title));
  FITAG* comment = nullptr;
  EXPECT_FALSE(FreeImage_GetMetadata(FIMD_COMMENTS, defused.image.get(), "Comment", &comment));

  testing::WriteFile(folder / "huge.png", Claiming(46341, 46341));
  const LoadedImage huge = LoadCheckedPng(folder / "huge.png");
  EXPECT_FALSE(huge.image);
  EXPECT_EQ(huge.refusal.reason, RefusalReason::kBeyondLimits);
  EXPECT_EQ(huge.refusal.width, 46341u);
  EXPECT_EQ(huge.refusal.height, 46341u);

  const auto comment_bytes = [](const Image& image) {
    FITAG* tag = nullptr;
    FreeImage_GetMetadata(FIMD_COMMENTS, image.get(), "Comment", &tag);
    return tag == nullptr ? 0 : static_cast<int64_t>(FreeImage_GetTagLength(tag));
  };
  for (const auto& [bytes, kept] : {std::pair{1000, true}, {100'000, false}}) {
    testing::WriteFile(folder / "text.png",
                       PngWith(Chunk("tEXt", "Comment" + std::string(1, '\0') +
                                                 std::string(static_cast<size_t>(bytes), 't'))));
    const LoadedImage loaded = LoadCheckedPng(folder / "text.png");
    ASSERT_TRUE(loaded.image);
    EXPECT_EQ(loaded.image.width(), 16);
    EXPECT_FALSE(loaded.refusal);
    EXPECT_EQ(comment_bytes(loaded.image) > 0, kept) << bytes;
  }
}

TEST(LoadImageTest, TheCommentsThatFitAreKeptInFileOrderAndTheExifBlockCarried) {
  // Three comments of 30000 bytes fill more than an output carries: the third in the file is
  // left out, and the short one after it still fits. In the library's own (alphabetical) order
  // the first would have been the one left out.
  const std::string nul(1, '\0');
  const std::string exif = testing::CameraExif().Build();
  const std::string chunks = Chunk("tEXt", "Zone" + nul + std::string(30'000, 'z')) +
                             Chunk("tEXt", "Author" + nul + std::string(30'000, 'a')) +
                             Chunk("tEXt", "Motto" + nul + std::string(30'000, 'm')) +
                             Chunk("tEXt", "Note" + nul + "short") + Chunk("eXIf", exif);
  testing::TempFolder folder;
  testing::WriteFile(folder / "texts.png", PngWith(chunks));
  const LoadedImage loaded = LoadCheckedPng(folder / "texts.png");
  ASSERT_TRUE(loaded.image);
  for (const auto& [key, kept] :
       {std::pair{"Zone", true}, {"Author", true}, {"Motto", false}, {"Note", true}}) {
    FITAG* tag = nullptr;
    EXPECT_EQ(FreeImage_GetMetadata(FIMD_COMMENTS, loaded.image.get(), key, &tag) != 0, kept)
        << key;
  }
  EXPECT_EQ(loaded.metadata.exif, exif);
  EXPECT_EQ(loaded.metadata.text_keywords,
            (std::vector<std::string>{"Zone", "Author", "Motto", "Note"}));
}

TEST(LoadImageTest, ALargeFileWithDroppedChunksDecodesAsTheCleanFile) {
  InitialiseImageLibrary();
  const Image original = testing::PatternImage(400, 300);
  const std::string clean(EncodeImage(original, FIF_PNG, PNG_Z_NO_COMPRESSION).bytes());
  ASSERT_GT(clean.size(), 300'000u);  // read through many windows
  // Before the image data, texts of 2000 bytes each, a text bomb among them: the bomb and the
  // texts past the 64th are dropped, kept and dropped ranges alternating over several windows.
  const std::string bomb =
      Chunk("zTXt", "Comment" + std::string(2, '\0') + Deflated(std::string(2'000'000, 'a')));
  std::string texts;
  for (int i = 0; i < 80; ++i) {
    texts += Chunk("tEXt", "Note" + std::string(1, '\0') + std::string(2000, 'n'));
    if (i % 20 == 10) texts += bomb;
  }
  const std::string bytes = clean.substr(0, 33) + texts + clean.substr(33);
  EXPECT_GE(CheckPng(bytes, kMemory).dropped.size(), 4u);
  testing::TempFolder folder;
  testing::WriteFile(folder / "long.png", bytes);
  const LoadedImage loaded = LoadCheckedPng(folder / "long.png");
  EXPECT_TRUE(testing::SamePixels(loaded.image, original));
}

}  // namespace
}  // namespace quill
