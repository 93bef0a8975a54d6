// The C++ source that compiles the built-in pictures into the program.
#pragma once

#include <string>
#include <vector>

#include "art/output.h"

namespace quill::art {

struct NamedPng {
  std::string name;
  Bytes png;
};

// A source file implementing desktop/builtin_pictures.h with the pictures as byte arrays.
std::string EmbeddedSource(const std::vector<NamedPng>& large, const std::vector<NamedPng>& menu,
                           const Bytes& banner, const std::vector<NamedPng>& app_icons);

}  // namespace quill::art
