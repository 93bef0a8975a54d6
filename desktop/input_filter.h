// The filter of the input file dialog: every accepted extension at once, then one entry per
// format description with its patterns, then all files. Names and patterns alternate, separated
// by "|".
#pragma once

#include <string>
#include <vector>

#include "engine/format_registry.h"
#include "i18n/language_table.h"

namespace quill {

std::string InputFileFilter(const std::vector<std::string>& accepted_extensions,
                            const FormatRegistry& formats, const LanguageTable& table);

}  // namespace quill
