#include "battle/engine/units/KeyedFigure.h"

#include <stdexcept>

#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

const KeyedFigure::Clip* KeyedFigure::Find(const std::string& name) const {
  for (const Clip& clip : clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

float KeyedFigure::Duration(const std::string& name) const {
  const Clip* clip = Find(name);
  return clip ? clip->duration : 0;
}

int KeyedFigure::CountEvents(const std::string& name, const std::string& eventName) const {
  const Clip* clip = Find(name);
  if (!clip) return 0;
  int count = 0;
  for (const Key& key : clip->keys) count += key.name == eventName ? 1 : 0;
  return count;
}

void KeyedFigure::SetAnimation(const std::string& name, bool loop) {
  const Clip* clip = Find(name);
  if (!clip) throw std::out_of_range("no animation " + name);
  _queue.clear();
  _current = Entry{clip, loop, 0, 0, 0};
}

// A delay above 0 counts from the start of the entry before; 0 waits for it to finish (a loop: its pass).
void KeyedFigure::AddAnimation(const std::string& name, bool loop, float delay) {
  QueueAnimation(name, loop, delay, nullptr);
}

void KeyedFigure::QueueAnimation(const std::string& name, bool loop, float delay, StartNotice onStart) {
  const Clip* clip = Find(name);
  if (!clip) throw std::out_of_range("no animation " + name);
  if (!_current.clip) {
    Begin(Entry{clip, loop, 0, 0, 0, std::move(onStart)});
    return;
  }
  _queue.push_back(Entry{clip, loop, delay, 0, 0, std::move(onStart)});
}

void KeyedFigure::Begin(Entry entry) {
  _current = std::move(entry);
  StartNotice notice = std::move(_current.onStart);
  _current.onStart = nullptr;
  if (notice) notice(_current.clip->name);
}

// Keys are handed over in a later update than the one that started the clip, never inside a set.
void KeyedFigure::Deliver(Entry& entry, float upTo) {
  CharacterUnitBase* unit = GetComponent<CharacterUnitBase>();
  const Clip* clip = entry.clip;
  while (clip && entry.delivered < clip->keys.size() && clip->keys[entry.delivered].time <= upTo) {
    const Key key = clip->keys[entry.delivered++];
    if (unit) unit->HandleAnimationEvent(key.name, key.intValue, key.floatValue, key.stringValue);
    if (entry.clip != clip || &entry != &_current) return;  // a listener replaced the animation
  }
}

void KeyedFigure::Update() {
  if (!_current.clip) return;
  float step = static_cast<float>(engine::World::Main().DeltaTime());
  for (int guard = 0; guard < 64 && _current.clip && step >= 0; ++guard) {
    const Clip* clip = _current.clip;
    _current.time += step;
    step = 0;
    const float end = clip->duration;
    Deliver(_current, std::min(_current.time, end));
    if (_current.clip != clip) return;
    // The next entry starts after its delay from this one's start, or when this one's pass is over.
    if (!_queue.empty()) {
      const Entry& next = _queue.front();
      const float startAt = next.delay > 0 ? next.delay : end;
      if (_current.time >= startAt) {
        const float over = _current.time - startAt;
        Entry next = std::move(_queue.front());
        _queue.pop_front();
        Begin(std::move(next));
        if (!_current.clip) return;
        step = over;
        if (over <= 0) return;
        continue;
      }
    }
    if (_current.time >= end) {
      if (_current.loop && end > 0) {
        _current.time -= end;
        _current.delivered = 0;
        step = 0;
        Deliver(_current, _current.time);
      } else {
        _current.time = end;  // a clip that does not loop holds its last pose
      }
    }
    return;
  }
}

DEFINE_DESCRIPTION(KeyedFigure::Key)
DEFINE_DESCRIPTION(KeyedFigure::Clip)
DEFINE_DESCRIPTION(KeyedFigure)
