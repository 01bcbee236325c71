// The game's texts: content/text/languages.yaml names the languages in column order (code: name), and
// content/text/<code>/*.yaml map terms to texts. A mapping nests terms under a prefix ("Menu: {Confirm_Text:
// OK}" is the term "Menu/Confirm_Text"). English holds every term; another language may leave terms out,
// which then fall back to English. The result is one CSV text that the game's language sources read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "packer/Packer.h"

namespace packer::tables {

std::string BuildTerms(const std::filesystem::path& content, const std::string& contentName,
                       std::vector<Problem>& problems);

}  // namespace packer::tables
