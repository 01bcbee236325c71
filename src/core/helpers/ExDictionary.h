// Stepping from one entry of an insertion-ordered map to a neighbour (the character portfolio's next and
// previous character).
#pragma once

#include "platform/reflect/OrderedMap.h"

class ExDictionary {
 public:
  // The value `dir` places after (or, negative, before) `key`; an absent key counts as place -1, so +1
  // gives the first entry. False, with a default value, past either end.
  template <class K, class V>
  static bool MoveIndex(const engine::OrderedMap<K, V>& map, const K& key, int dir, V& value) {
    value = V{};
    int position = -1;
    int index = 0;
    for (const auto& entry : map) {
      if (entry.first == key) {
        position = index;
        break;
      }
      ++index;
    }
    const int target = position + dir;
    if (target < 0 || target > static_cast<int>(map.size()) - 1) return false;
    value = (map.begin() + target)->second;
    return true;
  }
};
