// The PNG check: declared sizes against the limits before any decoding, and text chunks and
// colour profiles beyond their limits dropped.
#include "engine/png_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exif_test_blocks.h"
#include "engine/image_library.h"
#include "engine/limits.h"
#include "engine/load_image.h"
#include "engine/png_test_chunks.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

using testing::BigEndian;
using testing::Chunk;
using testing::Claiming;
using testing::Deflated;
using testing::kMemory;
using testing::PngWith;

TEST(PngCheckTest, DeclaredSizesBeyondTheLimitsAreRefusedUndecoded) {
  const struct {
    uint32_t width, height;
    uint64_t memory;
    bool refused;
  } cases[] = {
      {46341, 46341, kMemory, true},  {65501, 1, kMemory, true},     {1, 65501, kMemory, true},
      {65500, 4096, kMemory, false},  {16385, 16385, kMemory, true},  // just over 2^28 pixels
      {16384, 16384, kMemory, false}, {1000, 1000, 8 << 20, true},    // 11 MB on an 8 MB machine
      {1000, 1000, 0, false},  // memory unknown: no memory limit
  };
  for (const auto& c : cases) {
    const std::string bytes = Claiming(c.width, c.height);
    EXPECT_LT(bytes.size(), 100u);
    const PngCheck check = CheckPng(bytes, c.memory);
    EXPECT_EQ(static_cast<bool>(check.refusal), c.refused) << c.width << " x " << c.height;
    EXPECT_EQ(check.width, c.width);
  }
  // The reason names what is wrong: an empty side is no oversized image.
  const Refusal empty = CheckPng(Claiming(0, 16), kMemory).refusal;
  EXPECT_EQ(empty.reason, RefusalReason::kNoPixels);
  EXPECT_EQ(empty.width, 0u);
  EXPECT_EQ(empty.height, 16u);
  const Refusal wide = CheckPng(Claiming(65501, 1), kMemory).refusal;
  EXPECT_EQ(wide.reason, RefusalReason::kBeyondLimits);
  EXPECT_EQ(wide.width, 65501u);
  const Refusal heavy = CheckPng(Claiming(1000, 1000), 8 << 20).refusal;
  EXPECT_EQ(heavy.reason, RefusalReason::kBeyondMemory);
  EXPECT_GT(heavy.needed_bytes, uint64_t{4} << 20);
  // Not a PNG: passed on for the decoder to refuse.
  for (const std::string& bytes : {std::string("GIF89a"), std::string()}) {
    const PngCheck check = CheckPng(bytes, kMemory);
    EXPECT_FALSE(check.refusal);
    EXPECT_TRUE(check.dropped.empty());
  }
}

TEST(PngCheckTest, AChunkClaimingMoreThanTheFileEndsTheStream) {
  // Found by fuzzing: a text chunk whose length claims 1.9 GB in a file of a few hundred bytes
  // made the decoder allocate the claimed size before it found the end.
  const std::string good = PngWith();
  const std::string claim = BigEndian(1951551059) + "iTXt" + "Comment";
  const std::string bytes = good.substr(0, 33) + Chunk("tEXt", "A" + std::string(1, '\0') + "b") +
                            claim + good.substr(33);
  const PngCheck check = CheckPng(bytes, kMemory);
  EXPECT_FALSE(check.refusal);
  ASSERT_EQ(check.dropped.size(), 1u);
  EXPECT_EQ(check.dropped[0].first, 33u + 12 + 3);
  EXPECT_EQ(check.dropped[0].second, bytes.size());

  testing::TempFolder folder;
  testing::WriteFile(folder / "claim.png", bytes);
  const LoadedImage loaded = LoadCheckedPng(folder / "claim.png");
  EXPECT_FALSE(loaded.image);  // no image data before the end
  // Cut short after the image data: the stream still ends before the claim, and without its end
  // chunk the decoder refuses it, as it refuses any file that stops short.
  testing::WriteFile(folder / "cut.png", good.substr(0, good.size() - 12) + claim);
  EXPECT_EQ(CheckPng(good.substr(0, good.size() - 12) + claim, kMemory).dropped.size(), 1u);
  EXPECT_FALSE(LoadCheckedPng(folder / "cut.png").image);
}

TEST(PngCheckTest, AnEmbeddedProfileIsReadWholeOrNotAtAll) {
  const std::string profile = testing::FakeProfile("RGB ");
  const std::string chunk = testing::ProfileChunk(profile);
  std::string cut = Deflated(profile);
  cut.resize(cut.size() - 6);
  const std::string implausible = testing::FakeProfile("RGB ").replace(36, 4, "xxxx");
  const struct {
    const char* name;
    std::string extra;
    std::string expected;
  } cases[] = {
      {"whole", chunk, profile},
      {"beside sRGB", Chunk("sRGB", std::string(1, '\0')) + chunk, ""},
      {"cut short", Chunk("iCCP", "icc" + std::string(2, '\0') + cut), ""},
      {"no signature", testing::ProfileChunk(implausible), ""},
      {"unknown method", Chunk("iCCP", "icc" + std::string("\0\1", 2) + Deflated(profile)), ""},
      {"no name end", Chunk("iCCP", "icc"), ""},
      {"none", "", ""},
  };
  for (const auto& c : cases) {
    const PngCheck check = CheckPng(PngWith(c.extra), kMemory);
    EXPECT_EQ(check.colour_profile, c.expected) << c.name;
    EXPECT_TRUE(check.dropped.empty()) << c.name;
  }
}

TEST(PngCheckTest, TheExifBlockAndTheOrderOfTheTextsAreReadWhereverTheyStand) {
  const std::string exif = testing::CameraExif().Build();
  const std::string other = testing::CameraExif(true).Build();
  const std::string nul(1, '\0');
  const std::string texts = Chunk("tEXt", "Title" + nul + "Sunset") +
                            Chunk("zTXt", "Comment" + nul + nul + Deflated("a day out")) +
                            Chunk("iTXt", "Author" + nul + nul + nul + "en" + nul + nul + "Jo");
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"before the image data", PngWith(Chunk("eXIf", exif)), exif},
      {"after the image data", testing::PngEndingWith(Chunk("eXIf", exif)), exif},
      {"the first of two", PngWith(Chunk("eXIf", exif) + Chunk("eXIf", other)), exif},
      {"after the end", PngWith() + Chunk("eXIf", exif), ""},
      {"beyond the limit",
       PngWith(Chunk("eXIf", exif + std::string(kImageLimits.max_exif_bytes, 'x'))), ""},
      {"at the limit",
       PngWith(Chunk("eXIf", exif + std::string(kImageLimits.max_exif_bytes - exif.size(), 'x'))),
       exif + std::string(kImageLimits.max_exif_bytes - exif.size(), 'x')},
  };
  for (const auto& c : cases) {
    const PngCheck check = CheckPng(c.bytes, kMemory);
    EXPECT_EQ(check.metadata.exif, c.expected) << c.name;
    EXPECT_TRUE(check.dropped.empty()) << c.name;
  }

  const PngCheck check = CheckPng(testing::PngEndingWith(texts), kMemory);
  EXPECT_EQ(check.metadata.text_keywords, (std::vector<std::string>{"Title", "Comment", "Author"}));
}

TEST(PngCheckTest, TooManyOrTooLargeTextsAndProfilesAreDropped) {
  std::string many;
  for (int i = 0; i < 70; ++i) many += Chunk("tEXt", "Comment" + std::string(1, '\0') + "note");
  const std::string bomb =
      Chunk("zTXt", "Comment" + std::string(2, '\0') + Deflated(std::string(7'500'000, 'a')));
  const std::string profile =
      Chunk("iCCP", "icc" + std::string(2, '\0') + Deflated(std::string(2 << 20, 'p')));
  const std::string small_itxt = Chunk("iTXt", "Title" + std::string("\0\0\0en\0\0", 7) + "Hello");
  const struct {
    std::string extra;
    int dropped;
  } cases[] = {{many, 6}, {bomb, 1}, {profile, 1}, {small_itxt, 0}, {bomb + small_itxt, 1}};
  for (const auto& c : cases) {
    const std::string bytes = PngWith(c.extra);
    const PngCheck check = CheckPng(bytes, kMemory);
    EXPECT_FALSE(check.refusal);
    EXPECT_EQ(check.dropped.size(), static_cast<size_t>(c.dropped));
    // What is left is still a whole PNG.
    std::string stream = KeptStream(bytes, check);
    EXPECT_EQ(stream.size() < bytes.size(), c.dropped > 0);
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(stream.data()),
                                            static_cast<DWORD>(stream.size()));
    const Image image(FreeImage_LoadFromMemory(FIF_PNG, memory, 0));
    FreeImage_CloseMemory(memory);
    EXPECT_EQ(image.width(), 16) << c.dropped;
  }
}

}  // namespace
}  // namespace quill
