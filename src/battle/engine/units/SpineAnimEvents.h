// The names of the animation events by which a skill's animation times its effects, numbers, camera moves
// and moves on the field, and the records that catalogue the events of a figure's animations.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/Describe.h"

namespace SpineAnimEvent {
inline constexpr const char* JumpStart = "event_Jump";
inline constexpr const char* PlayCastSpineVFX = "event_SpineCharVFX";
inline constexpr const char* PlayCastVFX = "event_ActCharVFX";
inline constexpr const char* PlayHitVFX = "event_HitCharVFX";
inline constexpr const char* ShowDamage = "event_Damage";
inline constexpr const char* CameraShake = "event_CameraShake";
inline constexpr const char* EndAnim = "event_End";
inline constexpr const char* Defend = "event_Defend";
inline constexpr const char* Hurt = "event_Hurt";
inline constexpr const char* DimBlack = "event_DimBlack";
inline constexpr const char* DimNormal = "event_DimNormal";
inline constexpr const char* SwapPos = "event_swapPos";
inline constexpr const char* CameraPanTargetChar = "event_panTargetChar";
inline constexpr const char* CameraZoomTargetChar = "event_zoomTargetChar";
inline constexpr const char* CameraDefault = "event_defaultCamera";
}  // namespace SpineAnimEvent

// One event of an animation: its name, its time in seconds into the animation and its values.
struct SpineEventData {
  std::string eventName;
  float time = 0;
  float floatValue = 0;
  int intValue = 0;
  std::string stringValue;
  DESCRIBE_STRUCT(SpineEventData, eventName, time, floatValue, intValue, stringValue)
};

// The events of one animation.
struct SpineAnimationEvent {
  std::string animationName;
  std::vector<SpineEventData> eventDatas;
  SpineAnimationEvent() { eventDatas.reserve(32); }
  DESCRIBE_STRUCT(SpineAnimationEvent, animationName, eventDatas)
};

// A figure's catalogue of animation events (data only; the battle reads the events from the animations).
struct SpineAnimationEventScrObj {
  std::vector<SpineAnimationEvent> animationEventData;
  SpineAnimationEventScrObj() { animationEventData.reserve(32); }
  DESCRIBE_STRUCT(SpineAnimationEventScrObj, animationEventData)
};
