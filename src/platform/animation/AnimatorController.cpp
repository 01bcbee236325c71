/*
 * Turns authored animator data into a checked, read-only controller and answers lookups on it.
 * Parse reads JSON and hands it to FromData, which runs the private constructor; there events are
 * sorted, open lengths filled in, and state and clip names checked, so a bad name throws before a
 * controller exists. The lookups are linear searches in authored order, so among duplicate names
 * the first wins.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/reflect/Json.h"

namespace engine {

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json) {
  return FromData(FromJson<AnimatorControllerData>(json));
}

std::shared_ptr<const AnimatorController> AnimatorController::FromData(AnimatorControllerData data) {
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<const AnimatorController>(new AnimatorController(std::move(data)));
}

AnimatorController::AnimatorController(AnimatorControllerData data) : data_(std::move(data)) {
  for (AnimationClipData& clip : data_.clips) {
    // A stable sort keeps events with equal times in their authored order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // Events count towards the end as well as curves: a curve ending at 0.3 and an event at 0.5
    // give 0.5. With neither, the length is 0.
    if (clip.length < 0) {
      float end = 0;
      for (const AnimatedCurve& curve : clip.curves) end = std::max(end, curve.curve.EndTime());
      for (const ClipEvent& event : clip.events) end = std::max(end, event.time);
      clip.length = end;
    }
  }
  // Layer 0 exists even for data without layers; it then has no states.
  if (data_.layers.empty()) data_.layers.emplace_back();
  for (size_t l = 0; l < data_.layers.size(); ++l) {
    const AnimatorLayerData& layer = data_.layers[l];
    std::vector<int> clips;
    for (const AnimatorStateData& state : layer.states) {
      int index = -1;
      if (!state.clip.empty()) {
        const AnimationClipData* clip = FindClip(state.clip);
        if (!clip) throw std::invalid_argument("animator \"" + data_.name + "\": no clip \"" + state.clip + "\"");
        index = static_cast<int>(clip - data_.clips.data());
      }
      // States without a clip push -1, so that positions here match those in layer.states, as
      // StateClip needs.
      clips.push_back(index);
    }
    stateClips_.push_back(std::move(clips));
    for (const AnimatorTransitionData& transition : layer.transitions) {
      // "Any" is special only as a source; as a target it must be the name of a real state.
      const bool fromKnown = transition.from == "Any" || FindState(static_cast<int>(l), transition.from) >= 0;
      if (!fromKnown || FindState(static_cast<int>(l), transition.to) < 0) {
        throw std::invalid_argument("animator \"" + data_.name + "\": a transition from \"" + transition.from +
                                    "\" to \"" + transition.to + "\" names a state that does not exist");
      }
    }
    if (!layer.defaultState.empty() && FindState(static_cast<int>(l), layer.defaultState) < 0) {
      throw std::invalid_argument("animator \"" + data_.name + "\": no default state \"" + layer.defaultState + "\"");
    }
  }
}

const AnimationClipData* AnimatorController::FindClip(std::string_view name) const {
  for (const AnimationClipData& clip : data_.clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

// An empty fragment matches the first clip there is.
const AnimationClipData* AnimatorController::FindClipContaining(std::string_view fragment) const {
  for (const AnimationClipData& clip : data_.clips) {
    if (clip.name.find(fragment) != std::string::npos) return &clip;
  }
  return nullptr;
}

// Matches the bare state name exactly: a layer prefix as in "Base Layer.Open" is not stripped
// here.
int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || static_cast<size_t>(layer) >= data_.layers.size()) return -1;
  const auto& states = data_.layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < data_.parameters.size(); ++i) {
    if (data_.parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Null means either an index out of range or a state without a clip. The pointer leads into data_,
// so it is good only while the controller lives.
const AnimationClipData* AnimatorController::StateClip(int layer, int state) const {
  if (layer < 0 || static_cast<size_t>(layer) >= stateClips_.size()) return nullptr;
  if (state < 0 || static_cast<size_t>(state) >= stateClips_[layer].size()) return nullptr;
  const int index = stateClips_[layer][state];
  return index < 0 ? nullptr : &data_.clips[index];
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::AnimatedCurve)
DEFINE_DESCRIPTION(engine::ClipEvent)
DEFINE_DESCRIPTION(engine::AnimationClipData)
DEFINE_DESCRIPTION(engine::AnimatorParameterData)
DEFINE_DESCRIPTION(engine::AnimatorConditionData)
DEFINE_DESCRIPTION(engine::AnimatorTransitionData)
DEFINE_DESCRIPTION(engine::AnimatorStateData)
DEFINE_DESCRIPTION(engine::AnimatorLayerData)
DEFINE_DESCRIPTION(engine::AnimatorControllerData)
