// A figure of keyed clips, without bones: each clip has a length, a loop flag and named keys in time
// order. It plays track 0 as the battle expects of a figure (set, queue with or without delay, hold the
// last pose) and hands each key, exactly once and in time order, to its unit. Units built without a
// skeleton (headless battles, tools) use it; its clips come from the unit's template or from code.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "battle/engine/units/UnitFigure.h"

class KeyedFigure : public UnitFigure {
 public:
  struct Key {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    DESCRIBE_STRUCT(Key, time, name, intValue, floatValue, stringValue)
  };
  struct Clip {
    std::string name;
    float duration = 1;
    std::vector<Key> keys;
    DESCRIBE_STRUCT(Clip, name, duration, keys)
  };

  bool HasAnimation(const std::string& name) const override { return Find(name) != nullptr; }
  float Duration(const std::string& name) const override;
  int CountEvents(const std::string& name, const std::string& eventName) const override;
  void SetAnimation(const std::string& name, bool loop) override;
  void AddAnimation(const std::string& name, bool loop, float delay) override;
  void QueueAnimation(const std::string& name, bool loop, float delay, StartNotice onStart) override;
  const std::string& Playing() const { return _current.clip ? _current.clip->name : _none; }

  std::vector<Clip> clips;
  DESCRIBE(KeyedFigure, UnitFigure, clips)

 protected:
  void Update() override;

 private:
  struct Entry {
    const Clip* clip = nullptr;
    bool loop = false;
    float delay = 0;
    float time = 0;
    size_t delivered = 0;
    StartNotice onStart;
  };
  // Makes the entry the current one and tells its start notice.
  void Begin(Entry entry);
  const Clip* Find(const std::string& name) const;
  void Deliver(Entry& entry, float upTo);
  Entry _current;
  std::deque<Entry> _queue;
  std::string _none;
};
