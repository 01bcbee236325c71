// A scroll pose for cell tests: an animator controller whose one state moves a component's `shift` from 0 to 100
// over its one second, so the pose a cell gives its animator reads back as a number.
#pragma once

#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

// `name` names the controller and its clip (name + "_Scroll"); `component` is the described component whose
// `shift` the clip drives; `state` is the one state, which plays the clip.
inline std::shared_ptr<const engine::AnimatorController> ShiftingScrollPose(const std::string& name,
                                                                            const std::string& component,
                                                                            const std::string& state) {
  const std::string clip = name + "_Scroll";
  return engine::AnimatorController::Parse(
      R"({"name": ")" + name + R"(", "parameters": [], "clips": [{"name": ")" + clip +
      R"(", "length": 1, "curves": [{"component": ")" + component +
      R"(", "property": "shift", "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 100},)"
      R"( {"time": 1, "value": 100, "inTangent": 100}]}}]}], "layers": [{"name": "Base Layer", "defaultState": ")" +
      state + R"(", "states": [{"name": ")" + state + R"(", "clip": ")" + clip + R"("}]}]})");
}
