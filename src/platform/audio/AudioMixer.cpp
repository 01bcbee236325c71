/*
 * Keeps a tree of groups in one vector and works out what a sound plays at by multiplying from its
 * group up to Master. Master is index 0 and its parent of -1 ends each walk; other groups get a
 * parent that is already in the vector, so no walk can go round in circles. Parameters refer to
 * groups by index, which stays right because groups are only ever appended.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

namespace engine {
namespace {
// Both the floor for volumes in SetFloat and the point where DecibelsToLinear gives exactly 0
// instead of 0.0001.
constexpr float kSilence = -80;
}

AudioMixer& AudioMixer::Main() {
  static AudioMixer mixer;
  return mixer;
}

AudioMixer::AudioMixer() {
  // Not through AddGroup, which would make Master its own parent, and the walks up would never
  // end.
  groups_.push_back({std::string(kMaster)});
  for (const char* name : {"Music", "Effects", "Voice"}) AddGroup(name);
}

bool AudioMixer::AddGroup(std::string name, std::string_view parent) {
  if (Find(name) >= 0) return false;
  // Looked up before the group is added; an unknown parent means Master.
  const int parentIndex = Find(parent);
  groups_.push_back({std::move(name), parentIndex < 0 ? 0 : parentIndex});
  return true;
}

std::vector<std::string> AudioMixer::Groups() const {
  std::vector<std::string> names;
  for (const Group& group : groups_) names.push_back(group.name);
  return names;
}

int AudioMixer::Find(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// An unknown group is created under Master. A parameter name already in use is pointed at the new
// target, and the old group keeps the value it had.
void AudioMixer::Expose(std::string parameter, std::string_view group, Property property) {
  int index = Find(group);
  if (index < 0) {
    AddGroup(std::string(group));
    index = Find(group);
  }
  for (Parameter& existing : parameters_) {
    if (existing.name == parameter) {
      existing = {std::move(parameter), index, property};
      return;
    }
  }
  parameters_.push_back({std::move(parameter), index, property});
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

// The reference points into groups_, so it must be used before another group is added.
float& AudioMixer::Slot(const Parameter& parameter) {
  Group& group = groups_[parameter.group];
  switch (parameter.property) {
    case Property::Volume:
      return group.decibels;
    case Property::Pitch:
      return group.pitch;
    case Property::PitchShift:
      return group.pitchShift;
  }
  return group.decibels;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  const Parameter* parameter = FindParameter(name);
  // One NaN would spread through the products of every group below, so only finite values get in.
  // Silence is asked for with -80, not with minus infinity.
  if (!parameter || !std::isfinite(value)) return false;
  if (parameter->property == Property::Volume)
    value = std::max(kSilence, value);
  else
    value = std::max(0.0f, value);
  Slot(*parameter) = value;
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
  const Parameter* parameter = FindParameter(name);
  if (!parameter) return std::nullopt;
  return const_cast<AudioMixer*>(this)->Slot(*parameter);
}

bool AudioMixer::ClearFloat(std::string_view name) {
  const Parameter* parameter = FindParameter(name);
  if (!parameter) return false;
  // 0 dB and a factor of 1 both leave the parent's value unchanged.
  Slot(*parameter) = parameter->property == Property::Volume ? 0.0f : 1.0f;
  return true;
}

float AudioMixer::DecibelsToLinear(float decibels) {
  return decibels <= kSilence ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::EffectiveVolume(std::string_view name) const {
  float volume = 1;
  // An unknown group plays as Master. With Effects and Master both at -6 dB, about 0.5 each, a
  // sound in Effects plays at about 0.25.
  for (int index = std::max(0, Find(name)); index >= 0; index = groups_[index].parent) {
    volume *= DecibelsToLinear(groups_[index].decibels);
  }
  return volume;
}

float AudioMixer::EffectivePitch(std::string_view name) const {
  float pitch = 1;
  for (int index = std::max(0, Find(name)); index >= 0; index = groups_[index].parent) pitch *= groups_[index].pitch;
  return pitch;
}

float AudioMixer::PitchShift(std::string_view name) const {
  float shift = 1;
  for (int index = std::max(0, Find(name)); index >= 0; index = groups_[index].parent)
    shift *= groups_[index].pitchShift;
  return shift;
}

}  // namespace engine
