// The Exif rewrite: malformed blocks give no block at all, and a rebuilt block holds what the
// edit keeps, as exiftool reads it.
#include "engine/exif.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/exif_test_blocks.h"
#include "engine/limits.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

using testing::CameraExif;
using testing::ExifBuilder;
using D = testing::ExifDirectory;

TEST(ExifTest, AMalformedBlockGivesNoBlock) {
  // Each broken block is a good one changed in one place; the good ones rebuild.
  for (const bool little : {false, true}) {
    EXPECT_FALSE(RebuildExif(CameraExif(little).Build(), {}).empty());
  }
  for (const auto& [name, bytes] : testing::MalformedExifBlocks()) {
    for (const bool drop_private : {false, true}) {
      EXPECT_EQ(RebuildExif(bytes, {drop_private, true, 16, 16}), "") << name;
    }
  }
  // A block larger than one segment holds is not read at all.
  ExifBuilder large;
  large.Undefined(D::kIfd0, 0x010E, std::string(kImageLimits.max_exif_bytes, 'x'));
  EXPECT_EQ(RebuildExif(large.Build(), {}), "");
}

// The tags exiftool reads from `block` written to a file of its own, and whether it finds the
// structure sound.
struct Read {
  std::map<std::string, std::string> tags;
  std::string validation;
};

Read ReadBlock(const std::string& block) {
  testing::TempFolder folder;
  const std::string path = folder / "block.exif";
  testing::WriteFile(path, block);
  const testing::ProgramResult check =
      testing::RunProgram({"exiftool", "-validate", "-warning", "-a", "-s", "-s", "-s", path});
  return {testing::ExifToolTags(path), check.out};
}

TEST(ExifTest, ARebuiltBlockHoldsWhatTheEditKeepsWithoutTheThumbnail) {
  const std::vector<std::string> kPrivate = {"ExifIFD:SerialNumber", "ExifIFD:LensSerialNumber",
                                             "ExifIFD:OwnerName",    "ExifIFD:MakerNoteUnknownText",
                                             "GPS:GPSVersionID",     "GPS:GPSLatitude"};
  const struct {
    const char* name;
    ExifEdit edit;
    std::map<std::string, std::string> expected;
    bool keeps_private;
  } cases[] = {
      {"as it is",
       {false, false, 24, 16},
       {{"IFD0:Orientation", "6"},
        {"ExifIFD:ExifImageWidth", "24"},
        {"ExifIFD:ExifImageHeight", "16"},
        {"ExifIFD:SerialNumber", "BODY123456"},
        {"ExifIFD:LensSerialNumber", "LENS654321"},
        {"ExifIFD:OwnerName", "Jo Owner"},
        {"GPS:GPSLatitude", "51.5"}},
       true},
      // A width beyond a SHORT is written as a LONG.
      {"turned",
       {false, true, 70000, 24},
       {{"IFD0:Orientation", "1"}, {"ExifIFD:ExifImageWidth", "70000"}},
       true},
      {"without what is private", {true, false, 24, 16}, {{"IFD0:Orientation", "6"}}, false},
  };
  for (const bool little : {false, true}) {
    const std::string original = CameraExif(little).Build();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (little ? " II" : " MM"));
      const std::string rebuilt = RebuildExif(original, c.edit);
      ASSERT_FALSE(rebuilt.empty());
      // The new block is sound by the rewrite's own rules too: rebuilding it changes nothing.
      EXPECT_EQ(RebuildExif(rebuilt, c.edit), rebuilt);

      const Read read = ReadBlock(rebuilt);
      EXPECT_EQ(read.validation, "OK\n");
      const auto& tags = read.tags;
      EXPECT_EQ(tags.at("File:ExifByteOrder"), little ? "II" : "MM");
      EXPECT_EQ(tags.at("IFD0:Make"), "Acme");
      EXPECT_EQ(tags.at("IFD0:Model"), "Snapper 7");
      EXPECT_EQ(tags.at("ExifIFD:DateTimeOriginal"), "2020:01:02 03:04:05");
      EXPECT_EQ(tags.at("InteropIFD:InteropIndex"), "R98");
      for (const auto& [name, value] : c.expected) {
        EXPECT_EQ(tags.count(name) ? tags.at(name) : "(none)", value) << name;
      }
      for (const std::string& name : kPrivate) {
        EXPECT_EQ(tags.count(name), c.keeps_private ? 1u : 0u) << name;
      }
      for (const auto& [name, value] : tags) {
        EXPECT_NE(name.rfind("IFD1:", 0), 0u) << name << " " << value;
      }
    }
  }
}

TEST(ExifTest, WhatPointsIntoTheOldFileOrIsNotUnderstoodIsLeftOut) {
  ExifBuilder b;
  b.Ascii(D::kIfd0, 0x010F, "Acme")
      .Long(D::kIfd0, 0x0100, 4000)           // the pixel width, in IFD0 as some writers have it
      .Long(D::kIfd0, 0x0111, 1234)           // strips of the old file
      .Long(D::kIfd0, 0x0201, 1234)           // a thumbnail in IFD0
      .Entry(D::kIfd0, 0x0131, 99, 3, "abc")  // a type no reader knows
      .Long(D::kGps, 0x8769, 8)               // a pointer where none belongs
      .Ascii(D::kGps, 0x0001, "S");
  const std::string rebuilt = RebuildExif(b.Build(), {false, false, 30, 20});
  ASSERT_FALSE(rebuilt.empty());
  const Read read = ReadBlock(rebuilt);
  EXPECT_EQ(read.validation, "OK\n");
  EXPECT_EQ(read.tags.at("IFD0:Make"), "Acme");
  EXPECT_EQ(read.tags.at("IFD0:ImageWidth"), "30");
  EXPECT_EQ(read.tags.at("GPS:GPSLatitudeRef"), "S");
  for (const char* gone : {"IFD0:StripOffsets", "IFD0:ThumbnailOffset", "IFD0:Software",
                           "GPS:ExifOffset", "ExifIFD:ExifVersion"}) {
    EXPECT_EQ(read.tags.count(gone), 0u) << gone;
  }
}

}  // namespace
}  // namespace quill
