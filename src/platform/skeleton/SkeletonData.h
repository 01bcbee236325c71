// The data of a cut-out figure: flat parts (a sprite, a filled shape, or a box that is not drawn) in draw
// order, and named animations that key each part's position, rotation, scale and colour, with event keys.
// It is shared by every figure that shows it, and can be read without playing anything: a caster counts
// its "event_Hurt" keys before the cast starts. Coordinates are in figure units with y up.
//
//   {"name": "char_001", "parts": [{"name": "body", "sprite": "char_001/body", "position": [0, 80]},
//     {"name": "character size", "kind": "box", "vertices": [-40, 0, 40, 0, 40, 180, -40, 180]}],
//    "animations": [{"name": "skill1", "duration": 1.2,
//      "parts": [{"part": "body", "position": [{"time": 0, "value": [0, 80]}, {"time": 0.4, "value": [30, 80]}]}],
//      "events": [{"name": "event_Hurt", "time": 0.4}, {"name": "event_End", "time": 1.2}]}]}
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Describe.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Vectors.h"

namespace engine {

class Atlas;

// A missing animation asked for by name, or data that does not hold together.
class SkeletonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SkeletonPart {
  std::string name;
  std::string kind = "sprite";  // "sprite", "shape" (a filled polygon of `vertices`) or "box" (not drawn)
  std::string sprite;           // the sprite's name in the figure's atlas
  std::vector<float> vertices;  // x, y pairs: the shape, or the box
  Vector2 size{0, 0};           // drawn size of a sprite; 0: its natural size
  Vector2 position{0, 0};       // set-up pose
  float rotation = 0;           // degrees, counter-clockwise
  Vector2 scale{1, 1};
  Color color;
  DESCRIBE_STRUCT(SkeletonPart, name, kind, sprite, vertices, size, position, rotation, scale, color)
};

struct SkeletonKey {
  float time = 0;
  std::vector<float> value;  // 2 numbers for position and scale, 1 for rotation, 4 for colour
  bool stepped = false;      // hold until the next key instead of moving towards it
  DESCRIBE_STRUCT(SkeletonKey, time, value, stepped)
};

struct SkeletonPartKeys {
  std::string part;
  std::vector<SkeletonKey> position, rotation, scale, color;
  DESCRIBE_STRUCT(SkeletonPartKeys, part, position, rotation, scale, color)
};

struct SkeletonEventKey {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  DESCRIBE_STRUCT(SkeletonEventKey, name, time, intValue, floatValue, stringValue)
};

struct SkeletonClip {
  std::string name;
  float duration = -1;  // below 0: the time of its last key
  std::vector<SkeletonPartKeys> parts;
  std::vector<SkeletonEventKey> events;  // in time order once loaded (ties keep the authored order)
  DESCRIBE_STRUCT(SkeletonClip, name, duration, parts, events)

  int CountEvents(std::string_view eventName) const;
};

struct SkeletonFile {
  std::string name;
  std::string atlas;  // the address of the atlas that holds its sprites, for figures loaded by address
  std::vector<SkeletonPart> parts;
  std::vector<SkeletonClip> animations;
  DESCRIBE_STRUCT(SkeletonFile, name, atlas, parts, animations)
};

// An axis-aligned box in figure units.
struct SkeletonBounds {
  Vector2 min{0, 0}, max{0, 0};
  Vector2 Center() const { return (min + max) * 0.5f; }
  Vector2 Size() const { return max - min; }
};

// The pose of one part.
struct PartPose {
  Vector2 position{0, 0};
  float rotation = 0;
  Vector2 scale{1, 1};
  Color color;
};

class SkeletonData {
 public:
  // The bounding box that gives a figure its click box, centre and HUD height.
  static constexpr std::string_view kCharacterSize = "character size";

  // Throws JsonError for malformed text and SkeletonError for keys of parts it does not have.
  static std::shared_ptr<SkeletonData> Parse(std::string_view json);
  static std::shared_ptr<SkeletonData> FromFile(SkeletonFile file);

  const std::string& Name() const { return file_.name; }
  const std::string& AtlasAddress() const { return file_.atlas; }
  const std::vector<SkeletonPart>& Parts() const { return file_.parts; }
  int FindPart(std::string_view name) const;  // -1 when missing
  const std::vector<SkeletonClip>& Animations() const { return file_.animations; }
  // By exact name; null when missing.
  const SkeletonClip* FindAnimation(std::string_view name) const;
  float Duration(std::string_view animation) const;  // 0 when missing
  // The event keys of an animation in time order; empty when it is missing.
  const std::vector<SkeletonEventKey>& Events(std::string_view animation) const;
  int CountEvents(std::string_view animation, std::string_view eventName) const;
  // The "character size" box in figure units; none when the figure has none.
  std::optional<SkeletonBounds> CharacterSize() const;

  // The set-up pose, and the pose of a part at a time of an animation.
  std::vector<PartPose> SetupPose() const;
  void Evaluate(const SkeletonClip& clip, float time, std::vector<PartPose>& pose) const;

  // Where the sprites are. The atlas is shared: the figure keeps it while it shows it.
  void SetAtlas(std::shared_ptr<const Atlas> atlas) { atlas_ = std::move(atlas); }
  Sprite FindSprite(const std::string& name) const;

 private:
  explicit SkeletonData(SkeletonFile file);
  SkeletonFile file_;
  std::vector<std::vector<int>> partIndex_;  // for each animation, each keyed part's index
  std::shared_ptr<const Atlas> atlas_;
};

}  // namespace engine
