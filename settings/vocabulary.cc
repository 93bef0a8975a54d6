// The keyword vocabularies in their numbered order, and the look-ups between words and codes.
#include "settings/vocabulary.h"

#include "settings/ascii.h"
#include "settings/settings.h"

namespace quill {
namespace {

const std::span<const Keyword> kVocabularies[kVocabularyCount] = {
    kDdsLoadAsKeywords,   kRawLoadAsKeywords,    kFrameLoadingKeywords, kToneMappingKeywords,
    kCompressionKeywords, kColorTableKeywords,   kColorModelKeywords,   kChromaKeywords,
    kSaveAsKeywords,      kRotationTypeKeywords, kUnitKeywords,         kResizeTypeKeywords,
    kFilterKeywords,      kFrameKeywords,        kWatermarkKeywords,    kFontStyleKeywords,
    kFontEffectKeywords,  kAlignmentKeywords,    kBoundaryKeywords,     kPositionKeywords,
    kSizeKeywords,        kTimestampKeywords,    kKeepMetadataKeywords};

}  // namespace

std::span<const Keyword> VocabularyKeywords(Vocabulary vocabulary) {
  const int number = static_cast<int>(vocabulary);
  if (number < 0 || number >= kVocabularyCount) return {};
  return kVocabularies[number];
}

// A format's compression words are those of its compression setting in the settings table.
std::span<const Keyword> CompressionKeywords(std::string_view format) {
  const std::string f = AsciiLower(format);
  for (const SettingInfo& row : SettingsTable()) {
    if (row.vocabulary == Vocabulary::kCompression && row.format == f) return row.keywords;
  }
  return {};
}

int32_t KeywordToCode(Vocabulary vocabulary, std::string_view text) {
  const std::string word = AsciiUpper(text);
  for (const Keyword& k : VocabularyKeywords(vocabulary)) {
    if (k.word == word) return k.code;
  }
  return 0;
}

std::string CodeToKeyword(Vocabulary vocabulary, int32_t code, std::string_view format) {
  const std::span<const Keyword> list = vocabulary == Vocabulary::kCompression
                                            ? CompressionKeywords(format)
                                            : VocabularyKeywords(vocabulary);
  for (const Keyword& k : list) {
    if (k.code == code) return std::string(k.word);
  }
  return "";
}

}  // namespace quill
