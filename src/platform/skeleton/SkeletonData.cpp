/*
 * Turns a figure's JSON into time-ordered clips and works out poses from them. The constructor
 * resolves part names to indexes, sorts keys and events and settles each clip's duration; Evaluate
 * relies on that work. Evaluate changes only the channels that have keys, so the caller's pose
 * must already hold the values wanted for the rest. Lookups by name scan in file order, and the
 * first match wins.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>

#include "platform/reflect/Json.h"
#include "platform/render/Atlas.h"

namespace engine {
namespace {

// Needs sorted keys, since it takes the last one as the latest.
float KeyEnd(const std::vector<SkeletonKey>& keys) {
  return keys.empty() ? 0 : keys.back().time;
}

void SortKeys(std::vector<SkeletonKey>& keys) {
  // Stable, so keys that share a time keep their authored order; two keys at one time make a
  // sudden jump.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const SkeletonKey& a, const SkeletonKey& b) { return a.time < b.time; });
}

// The keyed value at `time`, written over `out` (which holds the set-up value) where keys exist.
template <size_t N>
void Sample(const std::vector<SkeletonKey>& keys, float time, float (&out)[N]) {
  if (keys.empty()) return;
  // A key may carry fewer than N numbers; each one missing falls back to what `out` already holds.
  const auto value = [&](const SkeletonKey& key, size_t i) { return i < key.value.size() ? key.value[i] : out[i]; };
  // Finds the first key later than `time`. At a key's exact time that key is thus already the left
  // one, and of several with the same time the last counts.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SkeletonKey& key) { return t < key.time; });
  // Nothing is extrapolated: before the first key its value holds, and from the last key on that
  // one does.
  if (after == keys.begin() || after == keys.end()) {
    const SkeletonKey& key = after == keys.begin() ? keys.front() : keys.back();
    for (size_t i = 0; i < N; ++i) out[i] = value(key, i);
    return;
  }
  const SkeletonKey& a = *(after - 1);
  const SkeletonKey& b = *after;
  const float span = b.time - a.time;
  // Keys at times 1 and 3 with values 10 and 20 give, at time 1.5, t = 0.25 and the value 12.5. If
  // the first is stepped, t is 0 and the value stays 10 until time 3.
  const float t = a.stepped || span <= 0 ? 0 : (time - a.time) / span;
  for (size_t i = 0; i < N; ++i) out[i] = value(a, i) + (value(b, i) - value(a, i)) * t;
}

}  // namespace

int SkeletonClip::CountEvents(std::string_view eventName) const {
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [&](const SkeletonEventKey& key) { return key.name == eventName; }));
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view json) {
  return FromFile(FromJson<SkeletonFile>(json));
}

std::shared_ptr<SkeletonData> SkeletonData::FromFile(SkeletonFile file) {
  return std::shared_ptr<SkeletonData>(new SkeletonData(std::move(file)));
}

// Throws SkeletonError when a clip keys a part that the figure lacks, so the stored indexes are
// all valid and Evaluate can use them unchecked.
SkeletonData::SkeletonData(SkeletonFile file) : file_(std::move(file)) {
  for (SkeletonClip& clip : file_.animations) {
    std::vector<int> indexes;
    float end = 0;
    for (SkeletonPartKeys& keys : clip.parts) {
      const int index = FindPart(keys.part);
      if (index < 0) {
        throw SkeletonError("figure \"" + file_.name + "\": animation \"" + clip.name + "\" keys unknown part \"" +
                            keys.part + "\"");
      }
      indexes.push_back(index);
      for (auto* list : {&keys.position, &keys.rotation, &keys.scale, &keys.color}) {
        SortKeys(*list);
        end = std::max(end, KeyEnd(*list));
      }
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const SkeletonEventKey& a, const SkeletonEventKey& b) { return a.time < b.time; });
    if (!clip.events.empty()) end = std::max(end, clip.events.back().time);
    // A negative duration is replaced by the time of the last key or event: keys up to 0.8 and an
    // event at 1.2 give 1.2. A duration of 0 or more is kept, even when keys lie beyond it.
    if (clip.duration < 0) clip.duration = end;
    // One list per clip, in the order of the animations, and each list in the order of the clip's
    // parts. Evaluate indexes by both, so neither may be reordered afterwards.
    partIndex_.push_back(std::move(indexes));
  }
}

int SkeletonData::FindPart(std::string_view name) const {
  for (size_t i = 0; i < file_.parts.size(); ++i) {
    if (file_.parts[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
  for (const SkeletonClip& clip : file_.animations) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

float SkeletonData::Duration(std::string_view animation) const {
  const SkeletonClip* clip = FindAnimation(animation);
  return clip ? clip->duration : 0;
}

const std::vector<SkeletonEventKey>& SkeletonData::Events(std::string_view animation) const {
  // Static because a reference is returned, which must stay valid after the call.
  static const std::vector<SkeletonEventKey> none;
  const SkeletonClip* clip = FindAnimation(animation);
  return clip ? clip->events : none;
}

int SkeletonData::CountEvents(std::string_view animation, std::string_view eventName) const {
  const SkeletonClip* clip = FindAnimation(animation);
  return clip ? clip->CountEvents(eventName) : 0;
}

std::optional<SkeletonBounds> SkeletonData::CharacterSize() const {
  const int index = FindPart(kCharacterSize);
  if (index < 0) return std::nullopt;
  const SkeletonPart& part = file_.parts[index];
  if (part.vertices.size() < 2) return std::nullopt;
  SkeletonBounds bounds{{part.vertices[0], part.vertices[1]}, {part.vertices[0], part.vertices[1]}};
  // Vertices are x, y pairs, and an odd number left at the end is ignored.
  for (size_t i = 0; i + 1 < part.vertices.size(); i += 2) {
    // Position and scale count, rotation does not: vertex (3, 4) with scale (2, 1) and position
    // (10, 0) gives (16, 4).
    const Vector2 point = part.position + Vector2(part.vertices[i], part.vertices[i + 1]) * part.scale;
    // Replaces the starting box, which was made from the raw vertex and would otherwise stretch
    // the result to a point without position and scale.
    if (i == 0) bounds = {point, point};
    bounds.min = glm::min(bounds.min, point);
    bounds.max = glm::max(bounds.max, point);
  }
  return bounds;
}

std::vector<PartPose> SkeletonData::SetupPose() const {
  std::vector<PartPose> pose;
  pose.reserve(file_.parts.size());
  for (const SkeletonPart& part : file_.parts) pose.push_back({part.position, part.rotation, part.scale, part.color});
  return pose;
}

void SkeletonData::Evaluate(const SkeletonClip& clip, float time, std::vector<PartPose>& pose) const {
  // A pose of the wrong size, such as an empty one, starts from the set-up pose; one of the right
  // size keeps whatever it held.
  if (pose.size() != file_.parts.size()) pose = SetupPose();
  // The index comes from the clip's address, so `clip` must be the element that FindAnimation
  // returns and not a copy of it.
  const size_t clipIndex = static_cast<size_t>(&clip - file_.animations.data());
  if (clipIndex >= partIndex_.size()) return;
  for (size_t i = 0; i < clip.parts.size(); ++i) {
    const SkeletonPartKeys& keys = clip.parts[i];
    PartPose& part = pose[partIndex_[clipIndex][i]];
    // Plain arrays let one Sample serve channels of 1, 2 and 4 numbers, and they carry the current
    // values through where a channel has no keys.
    float position[2] = {part.position.x, part.position.y};
    float rotation[1] = {part.rotation};
    float scale[2] = {part.scale.x, part.scale.y};
    float color[4] = {part.color.r, part.color.g, part.color.b, part.color.a};
    Sample(keys.position, time, position);
    Sample(keys.rotation, time, rotation);
    Sample(keys.scale, time, scale);
    Sample(keys.color, time, color);
    part.position = {position[0], position[1]};
    part.rotation = rotation[0];
    part.scale = {scale[0], scale[1]};
    part.color = {color[0], color[1], color[2], color[3]};
  }
}

Sprite SkeletonData::FindSprite(const std::string& name) const {
  return atlas_ ? atlas_->Find(name) : Sprite{};
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::SkeletonPart)
DEFINE_DESCRIPTION(engine::SkeletonKey)
DEFINE_DESCRIPTION(engine::SkeletonPartKeys)
DEFINE_DESCRIPTION(engine::SkeletonEventKey)
DEFINE_DESCRIPTION(engine::SkeletonClip)
DEFINE_DESCRIPTION(engine::SkeletonFile)
