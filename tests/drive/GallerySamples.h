// The open data the gallery gives views that the game opens with data from a call or from the screen that
// opens them, and whose screens register no sample of their own: the same calls and records the game uses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "views/framework/View.h"

namespace drive {

struct GallerySample {
  // Makes the open data and hands it on, at once or when the call it reads from has answered.
  std::function<void(std::function<void(ViewData)>)> fill;
  // The game opens the view as a popup over the page beneath.
  bool popup = true;
  // The fill opens the view itself, by the action of the screen it is opened from; its data says nothing.
  bool opensItself = false;
  // More time to settle than other views, for a view that fades in.
  double settleSeconds = 0;
  // Or, in place of a fill, the taps that open the view from the lobby, as driver steps ("tap Launch").
  std::vector<std::string> steps{};
  // The steps go on from this view, left open by its own picture (or first reached by its own steps).
  int32_t within = 0;
};

// The gallery's sample of a view; null when the view opens with its own sample or none.
const GallerySample* FindGallerySample(int32_t id);
// A view that reads no open data: the gallery opens it as the game does, with none. Every other view has a
// sample, its screen's own (`VIEW_SAMPLE`) or the gallery's, or the gallery fails.
bool OpensWithoutData(int32_t id);

}  // namespace drive
