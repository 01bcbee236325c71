// The authored data of an animator: clips that key properties by path, and per layer a state machine of
// named states with transitions on parameters and exit times.
//
//   {"name": "Popup", "parameters": [{"name": "Show", "type": "trigger"}, {"name": "direction", "type": "float",
//   "value": 1}],
//    "clips": [{"name": "Popup_In", "length": 0.3,
//               "curves": [{"path": "Panel", "component": "CanvasGroup", "property": "alpha",
//                           "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}]}}],
//               "events": [{"time": 0.3, "function": "OnShown"}]}],
//    "layers": [{"name": "Base Layer", "defaultState": "Hidden",
//                "states": [{"name": "Hidden"}, {"name": "In", "clip": "Popup_In", "speedParameter": "direction"}],
//                "transitions": [{"from": "Hidden", "to": "In", "conditions": [{"parameter": "Show", "mode":
//                "if"}]}]}]}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Describe.h"
#include "platform/tween/Curve.h"

namespace engine {

struct AnimatedCurve {
  std::string path;       // below the animator's node; empty: the node itself
  std::string component;  // a described type name; empty: the node's own properties
  std::string property;   // a field, with .x/.y/.z/.w or .r/.g/.b/.a for one part of a vector or colour
  Curve curve;
  DESCRIBE_STRUCT(AnimatedCurve, path, component, property, curve)
};

// Calls the operation `function` on the components of the animator's node.
struct ClipEvent {
  float time = 0;
  std::string function;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  DESCRIBE_STRUCT(ClipEvent, time, function, intParameter, floatParameter, stringParameter)
};

struct AnimationClipData {
  std::string name;
  float length = -1;  // below 0: the end of its last key
  bool loop = false;
  std::vector<AnimatedCurve> curves;
  std::vector<ClipEvent> events;  // in time order once loaded
  DESCRIBE_STRUCT(AnimationClipData, name, length, loop, curves, events)
};

struct AnimatorParameterData {
  std::string name;
  std::string type = "float";  // "trigger", "bool", "float" or "int"
  float value = 0;             // the default
  DESCRIBE_STRUCT(AnimatorParameterData, name, type, value)
};

struct AnimatorConditionData {
  std::string parameter;
  std::string mode = "if";  // "if", "ifnot", "greater", "less", "equals", "notequal"
  float threshold = 0;
  DESCRIBE_STRUCT(AnimatorConditionData, parameter, mode, threshold)
};

struct AnimatorTransitionData {
  std::string from;  // a state, or "Any" for any state
  std::string to;
  std::vector<AnimatorConditionData> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised
  float duration = 0;  // cross-fades are cuts here
  DESCRIBE_STRUCT(AnimatorTransitionData, from, to, conditions, hasExitTime, exitTime, duration)
};

struct AnimatorStateData {
  std::string name;
  std::string clip;  // none: a state that animates nothing and lasts a second
  float speed = 1;
  std::string speedParameter;  // a float parameter that multiplies the speed ("direction": -1 plays backwards)
  DESCRIBE_STRUCT(AnimatorStateData, name, clip, speed, speedParameter)
};

struct AnimatorLayerData {
  std::string name = "Base Layer";
  std::string defaultState;  // none: the first state
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransitionData> transitions;
  DESCRIBE_STRUCT(AnimatorLayerData, name, defaultState, states, transitions)
};

struct AnimatorControllerData {
  std::string name;
  std::vector<AnimatorParameterData> parameters;
  std::vector<AnimationClipData> clips;
  std::vector<AnimatorLayerData> layers;
  DESCRIBE_STRUCT(AnimatorControllerData, name, parameters, clips, layers)
};

// Loaded controller data, shared by every animator that uses it.
class AnimatorController {
 public:
  // Throws JsonError for malformed text, std::invalid_argument for states or clips that do not exist.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json);
  static std::shared_ptr<const AnimatorController> FromData(AnimatorControllerData data);

  const AnimatorControllerData& Data() const { return data_; }
  const AnimationClipData* FindClip(std::string_view name) const;
  // The first clip whose name contains `fragment`.
  const AnimationClipData* FindClipContaining(std::string_view fragment) const;
  int FindState(int layer, std::string_view name) const;  // -1 when missing
  int FindParameter(std::string_view name) const;
  // The clip of a state, or null.
  const AnimationClipData* StateClip(int layer, int state) const;

 private:
  explicit AnimatorController(AnimatorControllerData data);
  AnimatorControllerData data_;
  std::vector<std::vector<int>> stateClips_;  // per layer and state: the clip's index or -1
};

}  // namespace engine
