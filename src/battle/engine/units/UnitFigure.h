// What a unit needs of its animated figure: play a named animation, look up its length and count its
// keys before playing, and deliver each key once, in time order, to the unit's animation-event handler.
// The skeleton runtime supplies the figure of a unit template; a unit without one casts without
// animations (its casts end at once).
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"

class UnitFigure : public engine::Component {
 public:
  virtual bool HasAnimation(const std::string& name) const = 0;
  virtual float Duration(const std::string& name) const = 0;
  // The number of keys named `eventName` in the animation.
  virtual int CountEvents(const std::string& name, const std::string& eventName) const = 0;
  // Replaces what track 0 plays; throws when the figure has no such animation.
  virtual void SetAnimation(const std::string& name, bool loop) = 0;
  // Queues an animation after the current one (after `delay` seconds from its start when above 0).
  virtual void AddAnimation(const std::string& name, bool loop, float delay) = 0;
  // The same, and `onStart` runs once with the animation's name when the queued entry starts playing.
  using StartNotice = std::function<void(const std::string&)>;
  virtual void QueueAnimation(const std::string& name, bool loop, float delay, StartNotice onStart) = 0;

  DESCRIBE(UnitFigure, engine::Component)
};
