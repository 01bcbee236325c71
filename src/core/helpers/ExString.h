// Character ids to their number text.
#pragma once

#include <string>

class ExString {
 public:
  // Drops one leading "0", then every "char_" (or, when there is none, every "Char_"): Char_12 gives 12,
  // char_012 gives 012, 07 gives 7.
  static std::string GetCharNumID(std::string str);
};
