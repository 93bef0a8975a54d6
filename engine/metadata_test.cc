// Photo metadata through the whole pipeline: what the written JPEG carries of the input's Exif
// block, texts, XMP and colour profile, read back with exiftool, rdjpgcom and ImageMagick.
#include "engine/metadata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/conversion_job.h"
#include "engine/convert_image.h"
#include "engine/exif_test_blocks.h"
#include "engine/image_library.h"
#include "engine/png_test_chunks.h"
#include "engine/test_images.h"
#include "tests/support/corpus.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using testing::Chunk;

constexpr const char* kSuite = testing::kPngSuite;

class MetadataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiseImageLibrary();
    fs::create_directory(folder_ / "in");
    fs::create_directory(folder_ / "out");
    ResetSettings(settings_, DefaultsFlavour::kConsole);
  }

  // Converts the PNG `bytes` to out/photo.jpg with the settings as they are; false when it was
  // not converted.
  bool Convert(const std::string& bytes) {
    const std::string input = folder_ / "in/photo.png";
    testing::WriteFile(input, bytes);
    RandomNumbers random;
    JobState job;
    ResetJobState(job, random);
    job.output_folder = folder_ / "out/";
    job.conversion_type = "jpg";
    FillRunFields(settings_, formats_, job);
    job.current_input_path = input;
    return ConvertImageWithResult(settings_, formats_, job) == ConvertResult::kConverted;
  }

  std::string output() const { return folder_ / "out/photo.jpg"; }

  testing::TempFolder folder_;
  Settings settings_;
  const FormatRegistry formats_;
};

const std::string kNul(1, '\0');

// An iTXt chunk holding an XMP packet that names a position.
std::string XmpChunk() {
  const std::string xmp =
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
      "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
      "xmlns:exif='http://ns.adobe.com/exif/1.0/' exif:GPSLatitude='51,30.0N'/></rdf:RDF>"
      "</x:xmpmeta>";
  return Chunk("iTXt", "XML:com.adobe.xmp" + kNul + kNul + kNul + kNul + kNul + xmp);
}

TEST_F(MetadataTest, TheOutputKeepsWhatKeepMetadataSaysAndTellsTheTruthAboutItsPixels) {
  const std::string profile = testing::FakeProfile("RGB ");
  const std::string png = testing::PngWith(
      testing::ProfileChunk(profile) + Chunk("tEXt", "Comment" + kNul + "A day out") +
          Chunk("eXIf", testing::CameraExif().Build()) + XmpChunk() +
          Chunk("tEXt", "Title" + kNul + "Sunset"),
      24, 16);
  const struct {
    const char* name;
    void (*set)(Settings&);
    const char* orientation;  // "" for no Exif at all
    bool private_kept;        // position, serial numbers, owner, maker's note, the XMP naming them
    const char* comment;
  } cases[] = {
      {"as it was", [](Settings&) {}, "6", true, "A day out\nTitle: Sunset"},
      {"turned a quarter",
       [](Settings& s) {
         s.do_image_rotation = 1;
         s.transform_image_rotation = 90;
       },
       "1", true, "A day out\nTitle: Sunset"},
      {"mirrored", [](Settings& s) { s.do_image_flip_horizontal = 1; }, "1", true,
       "A day out\nTitle: Sunset"},
      // Resizing and framing change the size but do not turn anything.
      {"resized and framed",
       [](Settings& s) {
         s.do_image_resize = 1;
         s.image_width = 12;
         s.image_height = 8;
         s.do_frame = FrameKind::kSolid;
         s.solid_left = 3;
       },
       "6", true, "A day out\nTitle: Sunset"},
      // Every step that makes a new image hands the texts on.
      {"turned, resized, mirrored, adjusted and framed",
       [](Settings& s) {
         s.do_image_rotation = 1;
         s.transform_image_rotation = 30;
         s.image_rotation_type = RotationType::kAdvanced;
         s.do_image_resize = 1;
         s.image_width = 20;
         s.image_height = 30;
         s.do_image_flip_vertical = 1;
         s.do_image_color_correction = 1;
         s.image_brightness = 10;
         s.do_frame = FrameKind::kSolid;
         s.solid_top = 2;
       },
       "1", true, "A day out\nTitle: Sunset"},
      {"NOPRIVATE", [](Settings& s) { s.keep_metadata = KeepMetadata::kNoPrivate; }, "6", false,
       "A day out\nTitle: Sunset"},
      {"PROFILEONLY", [](Settings& s) { s.keep_metadata = KeepMetadata::kProfileOnly; }, "", false,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettings(settings_, DefaultsFlavour::kConsole);
    c.set(settings_);
    ASSERT_TRUE(Convert(png));
    const std::map<std::string, std::string> tags = testing::ExifToolTags(output());
    const auto tag = [&](const std::string& name) {
      return tags.count(name) ? tags.at(name) : std::string("(none)");
    };
    const bool exif = *c.orientation != '\0';
    EXPECT_EQ(tag("IFD0:Orientation"), exif ? c.orientation : "(none)");
    EXPECT_EQ(tag("IFD0:Make"), exif ? "Acme" : "(none)");
    if (exif) {
      // The camera's size is replaced by the size of the written file.
      EXPECT_EQ(tag("ExifIFD:ExifImageWidth") + " " + tag("ExifIFD:ExifImageHeight"),
                testing::Identify(output(), "%w %h"));
    }
    for (const char* name :
         {"GPS:GPSLatitude", "ExifIFD:SerialNumber", "ExifIFD:LensSerialNumber",
          "ExifIFD:OwnerName", "ExifIFD:MakerNoteUnknownText", "XMP-exif:GPSLatitude"}) {
      EXPECT_EQ(tags.count(name), c.private_kept ? 1u : 0u) << name;
    }
    for (const auto& [name, value] : tags) {
      EXPECT_NE(name.rfind("IFD1:", 0), 0u) << "a thumbnail: " << name;
    }
    const testing::ProgramResult comments = testing::RunProgram({"rdjpgcom", output()});
    EXPECT_EQ(comments.out, *c.comment ? c.comment + std::string("\n") : "");
    // The colour profile stays whatever is kept.
    EXPECT_TRUE(testing::RunProgram({"convert", output(), "icc:-"}).out == profile);
  }
}

TEST_F(MetadataTest, AMalformedExifChunkIsLeftOutAndTheImageStillConverted) {
  for (const auto& [name, block] : testing::MalformedExifBlocks()) {
    ASSERT_TRUE(Convert(
        testing::PngWith(Chunk("eXIf", block) + Chunk("tEXt", "Comment" + kNul + "still here"))))
        << name;
    const std::string jpeg = testing::ReadFile(output());
    EXPECT_EQ(jpeg.find(std::string("Exif\0\0", 6)), std::string::npos) << name;
    EXPECT_NE(jpeg.find("still here"), std::string::npos) << name;
  }
}

TEST_F(MetadataTest, TheSuitesExifFileKeepsItsTagsButNotItsThumbnail) {
  // Written by another program: IFD0, an Exif directory and a JPEG thumbnail in IFD1.
  ASSERT_TRUE(Convert(testing::ReadFile(std::string(kSuite) + "/exif2c08.png")));
  const std::map<std::string, std::string> tags = testing::ExifToolTags(output());
  EXPECT_EQ(tags.at("IFD0:Copyright"), "2017 Willem van Schaik");
  EXPECT_EQ(tags.at("ExifIFD:UserComment"), "PngSuite");
  EXPECT_EQ(tags.count("IFD1:ThumbnailLength"), 0u);
}

TEST_F(MetadataTest, ALongTextLeavesRoomForTheOthersThatFit) {
  // Each fits on its own; together they are more than a comment carries, so the long one that
  // comes second is left out and the short ones around it are kept.
  const std::string png =
      testing::PngWith(Chunk("tEXt", "Comment" + kNul + std::string(40'000, 'c')) +
                       Chunk("tEXt", "Description" + kNul + std::string(30'000, 'd')) +
                       Chunk("tEXt", "Title" + kNul + "Sunset"));
  ASSERT_TRUE(Convert(png));
  const testing::ProgramResult comments = testing::RunProgram({"rdjpgcom", output()});
  EXPECT_EQ(comments.out, std::string(40'000, 'c') + "\nTitle: Sunset\n");
}

}  // namespace
}  // namespace quill
