// A timeline: tracks over time that drive animators (by clip), switch nodes on and off, and send signals
// that call operations by name. A TimelinePlayer plays one on its node; the asset can be swapped, and
// tracks are found by name and bound to other animators at run time.
//
//   {"name": "Intro", "tracks": [
//     {"name": "Hero", "kind": "animation", "target": "Hero", "clips": [{"start": 0, "duration": 1.5, "clip":
//     "Hero_Enter"}]},
//     {"name": "Banner", "kind": "activation", "target": "Banner", "clips": [{"start": 1, "duration": 2}]},
//     {"name": "Signals", "kind": "signal", "signals": [{"time": 3, "call": "OnIntroEnd"}]}]}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/object/Event.h"
#include "platform/reflect/Describe.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"

namespace engine {

class Animator;
class Node;

struct TimelineClip {
  float start = 0;
  float duration = 0;
  std::string clip;  // an animation track: the clip of the bound animator's controller
  float clipIn = 0;  // where in the clip it begins
  float speed = 1;
  DESCRIBE_STRUCT(TimelineClip, start, duration, clip, clipIn, speed)
};

struct TimelineSignal {
  float time = 0;
  std::string call;  // "Operation", "Operation(2)", "Path/To:Operation(text)"
  DESCRIBE_STRUCT(TimelineSignal, time, call)
};

struct TimelineTrack {
  std::string name;
  std::string kind = "animation";  // "animation", "activation" or "signal"
  std::string target;              // the node below the player it binds to unless bound by hand
  std::vector<TimelineClip> clips;
  std::vector<TimelineSignal> signals;
  DESCRIBE_STRUCT(TimelineTrack, name, kind, target, clips, signals)
};

struct TimelineData {
  std::string name;
  float duration = -1;  // below 0: the end of its last clip or signal
  std::vector<TimelineTrack> tracks;
  DESCRIBE_STRUCT(TimelineData, name, duration, tracks)
};

class TimelineAsset {
 public:
  static std::shared_ptr<const TimelineAsset> Parse(std::string_view json);
  static std::shared_ptr<const TimelineAsset> FromData(TimelineData data);
  const TimelineData& Data() const { return data_; }
  float Duration() const { return data_.duration; }
  const TimelineTrack* FindTrack(std::string_view name) const;

 private:
  explicit TimelineAsset(TimelineData data);
  TimelineData data_;
};

class TimelinePlayer : public Component {
 public:
  TimelinePlayer();

  // Swaps the timeline; what played stops.
  void SetAsset(std::shared_ptr<const TimelineAsset> asset);
  const TimelineAsset* Asset() const { return asset_.get(); }

  // Plays from where it is (from 0 after an end or a stop). Asked while inactive, it starts when activated.
  void Play();
  void Pause();
  void Stop();
  // From 0, playing.
  void Restart();
  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }
  void SetTime(double time);
  double Duration() const;

  const TimelineTrack* FindTrack(std::string_view name) const;
  // Binds an animation track to an animator, an activation track to a node.
  void Bind(std::string_view track, Animator* animator);
  void Bind(std::string_view track, Node* node);
  Animator* BoundAnimator(std::string_view track) const;

  // Steps by `delta` seconds (the animation phase calls it).
  void Advance(double delta);

  // It reached its end (with wrap "none"), or was stopped.
  Event<TimelinePlayer*> onStopped;

  bool playOnAwake = false;
  std::string wrapMode = "none";  // "none": stop at the end; "loop"; "hold": stay on the last frame
  bool unscaledTime = false;

  DESCRIBE(TimelinePlayer, Component, playOnAwake, wrapMode, unscaledTime)
  OPERATIONS(TimelinePlayer, Play, Pause, Stop, Restart)

 protected:
  void OnEnable() override;

 private:
  void Evaluate(double from, double to, bool first);
  Node* TrackNode(const TimelineTrack& track) const;

  std::shared_ptr<const TimelineAsset> asset_;
  std::unordered_map<std::string, Ref<Animator>> animators_;
  std::unordered_map<std::string, Ref<Node>> nodes_;
  double time_ = 0;
  bool playing_ = false;
  bool pending_ = false;  // asked to play while inactive
  bool first_ = true;     // nothing of this play has been shown yet
};

}  // namespace engine
