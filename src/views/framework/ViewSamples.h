// Sample open data of views, for opening a view by name outside the game's own paths (`korvex --open VIEW`, the
// driver's `open` step and its gallery): a screen registers a function that makes a record filled from the
// player state, beside its declaration.
//
//   VIEW_SAMPLE(Mission_View_V2, ViewIdentifier::Mission_View_V2, [] { return ViewData(Mission_View_V2_Data{}); })
#pragma once

#include <functional>
#include <map>

#include "views/framework/View.h"

class ViewSamples {
 public:
  using Maker = std::function<ViewData()>;
  static bool Register(int32_t id, Maker maker) {
    Makers().try_emplace(id, std::move(maker));
    return true;
  }
  // The sample maker of an id; empty when the view opens without data.
  static Maker Find(int32_t id) {
    auto found = Makers().find(id);
    return found == Makers().end() ? Maker() : found->second;
  }

 private:
  static std::map<int32_t, Maker>& Makers() {
    static std::map<int32_t, Maker> makers;
    return makers;
  }
};

#define KX_SAMPLE_CONCAT_(a, b) a##b
#define KX_SAMPLE_CONCAT(a, b) KX_SAMPLE_CONCAT_(a, b)
// After DESCRIBE: the sample data of this class's view `id`.
#define VIEW_SAMPLE(Class, id, maker)                                     \
  static inline const bool KX_SAMPLE_CONCAT(kxViewSample_, __COUNTER__) = \
      ::ViewSamples::Register(static_cast<int32_t>(id), maker);
