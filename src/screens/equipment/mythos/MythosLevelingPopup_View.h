// The mythos level-up popup (2032): how many of each of the four mythos exp items to feed, with the level and
// stats the choice reaches shown in advance.
#pragma once

#include "views/framework/View.h"

class MythosLevelingPopup_View : public View {
 public:
  // True while the current choice already reaches the level cap; the amount cells refuse to add then.
  static inline bool m_IsLvCap = false;
};
