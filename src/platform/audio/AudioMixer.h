// Mixer groups that sources play through: each has a volume and a pitch, and multiplies its parent's
// (every group is under "Master"). Named parameters, as a mixer exposes them, set a group's volume in
// decibels (-80 is silence), its pitch, or its pitch shift (kept for whoever reads it back: playback
// pitch is what changes the sound here).
//
//   mixer.AddGroup("Effects"); mixer.Expose("sfxVol", "Effects", AudioMixer::Property::Volume);
//   mixer.SetFloat("sfxVol", -6);  // half as loud
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
 public:
  enum class Property { Volume, Pitch, PitchShift };
  static constexpr std::string_view kMaster = "Master";

  // The game's mixer: Master, with Music, Effects and Voice under it.
  static AudioMixer& Main();
  AudioMixer();

  // Adds a group (under Master when no parent is named); returns false when it exists.
  bool AddGroup(std::string name, std::string_view parent = kMaster);
  bool HasGroup(std::string_view name) const { return Find(name) >= 0; }
  std::vector<std::string> Groups() const;

  void Expose(std::string parameter, std::string_view group, Property property);
  // False when no such parameter is exposed.
  bool SetFloat(std::string_view parameter, float value);
  std::optional<float> GetFloat(std::string_view parameter) const;
  bool ClearFloat(std::string_view parameter);  // back to the group's default

  // What a source routed to the group plays at: the product down from Master.
  float EffectiveVolume(std::string_view group) const;
  float EffectivePitch(std::string_view group) const;
  float PitchShift(std::string_view group) const;

  static float DecibelsToLinear(float decibels);

 private:
  struct Group {
    std::string name;
    int parent = -1;
    float decibels = 0;
    float pitch = 1;
    float pitchShift = 1;
  };
  struct Parameter {
    std::string name;
    int group;
    Property property;
  };
  int Find(std::string_view name) const;
  const Parameter* FindParameter(std::string_view name) const;
  float& Slot(const Parameter& parameter);
  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
