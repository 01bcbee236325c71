#include "packer/Figures.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "packer/Pictures.h"
#include "packer/YamlJson.h"
#include "platform/reflect/JsonTree.h"
#include "platform/storage/Files.h"

namespace packer {
namespace {

using engine::Color;
using engine::Json;

constexpr float kPartDensity = 2.5f;      // atlas pixels per figure unit
constexpr float kSampleStep = 1.0f / 20;  // seconds between baked keys
constexpr const char* kLine = "#1A1428";  // the outline of every piece

// ---------------------------------------------------------------------------------------------------------
// The rig: a few joints, each placing one or two pieces. Slots are listed in draw order, back to front.

enum class Slot {
  Cape,
  HairBack,
  ArmBack,
  Offhand,
  LegBack,
  LegFront,
  Torso,
  Emblem,
  Head,
  HairFront,
  Weapon,
  ArmFront,
  Count
};

struct SlotInfo {
  const char* part;   // the part's name in the figure
  const char* piece;  // the piece family it takes ("arms" for both arms)
  const char* row;    // the roster key that chooses it
};

constexpr SlotInfo kSlots[] = {
    {"cape", "cape", "cape"},       {"hair_back", "hairBack", "hair"},
    {"arm_back", "arms", "arms"},   {"offhand", "offhand", "offhand"},
    {"leg_back", "legs", "legs"},   {"leg_front", "legs", "legs"},
    {"torso", "torso", "outfit"},   {"emblem", "emblem", "emblem"},
    {"head", "head", "face"},       {"hair_front", "hairFront", "hair"},
    {"weapon", "weapon", "weapon"}, {"arm_front", "arms", "arms"},
};
static_assert(std::size(kSlots) == static_cast<size_t>(Slot::Count));

// Behind the body, limbs are drawn a little darker: the figure reads as standing in three quarters.
constexpr float kBackShade = 0.22f;
bool IsBack(Slot slot) {
  return slot == Slot::ArmBack || slot == Slot::LegBack || slot == Slot::Offhand;
}

// The channels a pose sets. Angles are degrees, counter-clockwise; a limb at 0 hangs straight down.
struct Pose {
  float x = 0, y = 0;  // the whole figure's offset
  float tilt = 0;      // the whole figure's turn about the hips
  float lean = 0;      // the upper body's turn about the hips
  float breath = 1;    // the upper body's height
  float head = 0, armFront = 0, armBack = 0, legFront = 0, legBack = 0, weapon = 0, offhand = 0, cape = 0;
  float alpha = 1;
  Color tint = Color::White();
};

constexpr const char* kChannels[] = {"x",       "y",        "tilt",    "lean",   "breath",  "head", "armFront",
                                     "armBack", "legFront", "legBack", "weapon", "offhand", "cape", "alpha"};

float* Channel(Pose& pose, int index);
float Value(const Pose& pose, int index) {
  return *Channel(const_cast<Pose&>(pose), index);
}

float* Channel(Pose& pose, int index) {
  float* fields[] = {&pose.x,      &pose.y,        &pose.tilt,    &pose.lean,     &pose.breath,
                     &pose.head,   &pose.armFront, &pose.armBack, &pose.legFront, &pose.legBack,
                     &pose.weapon, &pose.offhand,  &pose.cape,    &pose.alpha};
  return fields[index];
}

// Where the joints sit before the build stretches them: a person's by default; a build may move them (a
// hound's head is in front of its body, its front legs hang from the shoulders).
struct Joints {
  float hips = 58;
  float legBack[2] = {-7, 2}, legFront[2] = {7, 2};
  float neck[2] = {0, 54}, cape[2] = {0, 50}, emblem[2] = {3, 30};
  float shoulderFront[2] = {13, 46}, shoulderBack[2] = {-11, 46};
  float hand = 40;
};

struct Build {
  float torsoWidth = 1, torsoHeight = 1, legWidth = 1, legLength = 1, armWidth = 1, armLength = 1, head = 1;
  float scale = 1;
  Joints joints;
};

struct Transform {
  float x = 0, y = 0, rotation = 0;
  float scaleX = 1, scaleY = 1;
  Transform Then(float localX, float localY, float turn) const {
    const float radians = rotation * static_cast<float>(M_PI) / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    return {x + c * localX - s * localY, y + s * localX + c * localY, rotation + turn, 1, 1};
  }
};

// Where each slot's piece sits for a pose (figure units, y up), with its turn.
std::array<Transform, static_cast<size_t>(Slot::Count)> PoseRig(const Build& b, const Pose& p) {
  const float k = b.scale;
  std::array<Transform, static_cast<size_t>(Slot::Count)> at{};
  const Joints& j = b.joints;
  const float w = b.torsoWidth * k, h = b.torsoHeight * p.breath * k;  // children ride up and down with the breath
  const Transform root{p.x * k, (j.hips * b.legLength + p.y) * k, p.tilt, 1, 1};
  at[size_t(Slot::LegBack)] = root.Then(j.legBack[0] * w, j.legBack[1] * k, p.legBack);
  at[size_t(Slot::LegFront)] = root.Then(j.legFront[0] * w, j.legFront[1] * k, p.legFront);
  const Transform torso = root.Then(0, 0, p.lean);
  at[size_t(Slot::Torso)] = torso;
  at[size_t(Slot::Torso)].scaleY = p.breath;
  const Transform neck = torso.Then(j.neck[0] * w, j.neck[1] * h, p.head);
  at[size_t(Slot::Head)] = neck;
  at[size_t(Slot::HairBack)] = neck;
  at[size_t(Slot::HairFront)] = neck;
  at[size_t(Slot::Cape)] = torso.Then(j.cape[0] * w, j.cape[1] * h, p.cape);
  at[size_t(Slot::Emblem)] = torso.Then(j.emblem[0] * w, j.emblem[1] * h, 0);
  const Transform shoulderFront = torso.Then(j.shoulderFront[0] * w, j.shoulderFront[1] * h, p.armFront);
  const Transform shoulderBack = torso.Then(j.shoulderBack[0] * w, j.shoulderBack[1] * h, p.armBack);
  at[size_t(Slot::ArmFront)] = shoulderFront;
  at[size_t(Slot::ArmBack)] = shoulderBack;
  at[size_t(Slot::Weapon)] = shoulderFront.Then(0, -j.hand * b.armLength * k, p.weapon);
  at[size_t(Slot::Offhand)] = shoulderBack.Then(0, -j.hand * b.armLength * k, p.offhand);
  return at;
}

// How a slot's piece is stretched by the build.
std::pair<float, float> PieceScale(Slot slot, const Build& b) {
  switch (slot) {
    case Slot::Torso:
    case Slot::Cape:
      return {b.torsoWidth * b.scale, b.torsoHeight * b.scale};
    case Slot::LegBack:
    case Slot::LegFront:
      return {b.legWidth * b.scale, b.legLength * b.scale};
    case Slot::ArmBack:
    case Slot::ArmFront:
      return {b.armWidth * b.scale, b.armLength * b.scale};
    case Slot::Head:
    case Slot::HairBack:
    case Slot::HairFront:
      return {b.head * b.scale, b.head * b.scale};
    default:
      return {b.scale, b.scale};
  }
}

// ---------------------------------------------------------------------------------------------------------
// Sources.

struct Piece {
  float box[4] = {0, 0, 0, 0};  // x, y, width, height in the piece's own units (y down, joint at 0, 0)
  std::string svg;
};

// A key is a whole pose: what it does not name is the pattern's base pose.
struct Key {
  float time = 0;
  Pose pose;
};

struct PatternAnimation {
  float duration = 1;
  std::vector<Key> keys;
  Json events = Json::array();  // [name, time, float value]
};

struct Pattern {
  Pose base;
  std::optional<Pose> portrait;  // how the pictures show the figure, when not its first idle pose
  std::map<std::string, PatternAnimation> animations;
};

struct Sources {
  std::map<std::string, Piece> pieces;  // "torso/coat"
  std::map<std::string, Build> builds;
  std::map<std::string, Pattern> patterns;
  std::map<std::string, Color> forces;
  Json roster;
  std::map<std::string, std::string> files;  // which file each source came from, for problems
  std::map<std::string, YamlDocument> documents;
};

// A member of an object, or an empty value when it has none (safe to walk).
const Json& Member(const Json& object, const char* key) {
  static const Json kEmpty;
  if (!object.is_object()) return kEmpty;
  auto found = object.find(key);
  return found == object.end() ? kEmpty : *found;
}

float Number(const Json& value, float fallback) {
  return value.is_number() ? value.get<float>() : fallback;
}

Color ColorOf(const Json& value, Color fallback) {
  if (!value.is_string()) return fallback;
  return Color::Parse(value.get<std::string>()).value_or(fallback);
}

void ReadPose(const Json& source, Pose& pose) {
  for (size_t c = 0; c < std::size(kChannels); ++c) {
    float* channel = Channel(pose, static_cast<int>(c));
    if (source.contains(kChannels[c])) *channel = Number(source[kChannels[c]], *channel);
  }
  if (source.contains("tint") && source["tint"].is_array() && source["tint"].size() >= 3) {
    pose.tint = {source["tint"][0].get<float>(), source["tint"][1].get<float>(), source["tint"][2].get<float>(), 1};
  }
}

Build ReadBuild(const Json& source) {
  Build build;
  build.torsoWidth = Number(source.value("torso", Json::array({1, 1}))[0], 1);
  build.torsoHeight = Number(source.value("torso", Json::array({1, 1}))[1], 1);
  build.legWidth = Number(source.value("legs", Json::array({1, 1}))[0], 1);
  build.legLength = Number(source.value("legs", Json::array({1, 1}))[1], 1);
  build.armWidth = Number(source.value("arms", Json::array({1, 1}))[0], 1);
  build.armLength = Number(source.value("arms", Json::array({1, 1}))[1], 1);
  build.head = Number(source.value("head", Json(1)), 1);
  build.scale = Number(source.value("scale", Json(1)), 1);
  const Json& joints = Member(source, "joints");
  const auto pair = [&](const char* key, float* into) {
    const Json& given = Member(joints, key);
    if (given.is_array() && given.size() == 2) into[0] = given[0].get<float>(), into[1] = given[1].get<float>();
  };
  build.joints.hips = Number(Member(joints, "hips"), build.joints.hips);
  build.joints.hand = Number(Member(joints, "hand"), build.joints.hand);
  pair("legBack", build.joints.legBack);
  pair("legFront", build.joints.legFront);
  pair("neck", build.joints.neck);
  pair("cape", build.joints.cape);
  pair("emblem", build.joints.emblem);
  pair("shoulderFront", build.joints.shoulderFront);
  pair("shoulderBack", build.joints.shoulderBack);
  return build;
}

Pattern ReadPattern(const Json& source) {
  Pattern pattern;
  if (source.contains("base")) ReadPose(source["base"], pattern.base);
  if (source.contains("portrait")) {
    pattern.portrait = pattern.base;
    ReadPose(source["portrait"], *pattern.portrait);
  }
  for (const auto& [name, animation] : Member(source, "animations").items()) {
    PatternAnimation out;
    out.duration = Number(animation.value("duration", Json(1)), 1);
    for (const Json& key : Member(animation, "keys")) {
      Key read{Number(key.value("t", Json(0)), 0), pattern.base};
      ReadPose(key, read.pose);
      out.keys.push_back(read);
    }
    std::sort(out.keys.begin(), out.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    out.events = animation.value("events", Json::array());
    pattern.animations[name] = std::move(out);
  }
  return pattern;
}

// ---------------------------------------------------------------------------------------------------------
// Posing over time.

float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

// The pose of an animation at a time, eased between the keys around it.
Pose Sample(const Pattern& pattern, const PatternAnimation& animation, float time) {
  if (animation.keys.empty()) return pattern.base;
  const Key* before = &animation.keys.front();
  const Key* after = &animation.keys.back();
  for (const Key& key : animation.keys) {
    if (key.time <= time) before = &key;
  }
  for (auto key = animation.keys.rbegin(); key != animation.keys.rend(); ++key) {
    if (key->time >= time) after = &*key;
  }
  if (after->time <= before->time) return before->pose;
  const float share = Smooth((time - before->time) / (after->time - before->time));
  Pose pose = before->pose;
  for (size_t c = 0; c < std::size(kChannels); ++c) {
    const float from = Value(before->pose, static_cast<int>(c));
    const float to = Value(after->pose, static_cast<int>(c));
    *Channel(pose, static_cast<int>(c)) = from + (to - from) * share;
  }
  pose.tint = Mix(before->pose.tint, after->pose.tint, share);
  return pose;
}

// Whether any key changes the figure's colour or opacity, so that the animation needs colour keys.
bool Tinted(const PatternAnimation& animation) {
  return std::any_of(animation.keys.begin(), animation.keys.end(),
                     [](const Key& key) { return key.pose.alpha < 1 || key.pose.tint != Color::White(); });
}

// ---------------------------------------------------------------------------------------------------------
// One character.

struct Palette {
  std::map<std::string, std::string> names;  // "main" -> "#B8322F", "mainDark" -> ...

  void Add(const std::string& name, Color color, float darken = 0) {
    const Color shade = Color::Hex(0x161226);
    color = Mix(color, shade, darken);
    names[name] = ColorText(color);
    names[name + "Dark"] = ColorText(Mix(color, shade, 0.32f));
    names[name + "Deep"] = ColorText(Mix(color, shade, 0.55f));
    names[name + "Light"] = ColorText(Mix(color, Color::White(), 0.35f));
  }
  std::string Fill(std::string svg) const {
    std::string out;
    out.reserve(svg.size());
    for (size_t i = 0; i < svg.size(); ++i) {
      if (svg[i] == '{') {
        const size_t end = svg.find('}', i);
        if (end != std::string::npos) {
          auto found = names.find(svg.substr(i + 1, end - i - 1));
          if (found != names.end()) {
            out += found->second;
            i = end;
            continue;
          }
        }
      }
      out += svg[i];
    }
    return out;
  }
};

struct Figure {
  std::string number;     // "001"
  std::string companion;  // for a companion figure (a character's hound): its own name, "dog_049"
  bool shadow = true;     // an effect drawn as a figure casts none
  Json row;
  Build build;
  const Pattern* pattern = nullptr;
  Palette palette;
  Palette backPalette;  // for the limbs behind the body
  Color force;
  std::array<const Piece*, static_cast<size_t>(Slot::Count)> pieces{};
  // Other looks of the same figure (a second form): the same pieces in another palette, drawn as parts of
  // their own ("torso_B") that stay hidden except in the animations that show the look.
  std::map<std::string, std::pair<Palette, Palette>> looks;
};

// A piece's drawing in its own units, stretched for the build and outlined.
// With a look's name, the piece in that look's palette.
std::string PieceBody(const Figure& figure, Slot slot, const std::string& look = {}) {
  const Piece* piece = figure.pieces[size_t(slot)];
  const auto [sx, sy] = PieceScale(slot, figure.build);
  const Palette& front = look.empty() ? figure.palette : figure.looks.at(look).first;
  const Palette& back = look.empty() ? figure.backPalette : figure.looks.at(look).second;
  return fmt::format(R"svg(<g transform="scale({} {})" stroke="{}" stroke-width="2.2" stroke-linejoin="round" )svg"
                     R"svg(stroke-linecap="round">{}</g>)svg",
                     sx, sy, kLine, (IsBack(slot) ? back : front).Fill(piece->svg));
}

struct PieceBox {
  float x, y, width, height;
};

PieceBox BoxOf(const Figure& figure, Slot slot) {
  const Piece* piece = figure.pieces[size_t(slot)];
  const auto [sx, sy] = PieceScale(slot, figure.build);
  constexpr float margin = 2;
  return {piece->box[0] * sx - margin, piece->box[1] * sy - margin, piece->box[2] * sx + 2 * margin,
          piece->box[3] * sy + 2 * margin};
}

// The whole figure in a pose, as SVG in figure units with y down (x, y of figure units go to x, -y).
std::string ComposeFigure(const Figure& figure, const Pose& pose) {
  const auto rig = PoseRig(figure.build, pose);
  std::string out = fmt::format(R"svg(<ellipse cx="{}" cy="0" rx="{}" ry="{}" fill="#050A18" opacity="0.35"/>)svg",
                                pose.x * figure.build.scale, 44 * figure.build.scale * figure.build.torsoWidth,
                                9 * figure.build.scale);
  for (size_t s = 0; s < size_t(Slot::Count); ++s) {
    if (!figure.pieces[s]) continue;
    const Transform& at = rig[s];
    const std::string body = PieceBody(figure, static_cast<Slot>(s));
    out += fmt::format(R"svg(<g transform="translate({} {}) rotate({}) scale({} {})">{}</g>)svg", at.x, -at.y,
                       -at.rotation, at.scaleX, at.scaleY, body);
  }
  return out;
}

std::string Svg(float x, float y, float width, float height, int pixelsWide, int pixelsHigh,
                const std::string& content) {
  return fmt::format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="{} {} {} {}">{}</svg>)svg",
      pixelsWide, pixelsHigh, x, y, width, height, content);
}

// The card grounds: the force's colour falling into the night, a soft ring behind the head, a few streaks.
std::string Ground(const Figure& figure, float x, float y, float width, float height, float ringX, float ringY,
                   float ringRadius) {
  const Color force = figure.force;
  return fmt::format(
      R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="35%" y2="100%"><stop offset="0" stop-color="{}"/>)svg"
      R"svg(<stop offset="1" stop-color="#0B1426"/></linearGradient><radialGradient id="r"><stop offset="0" )svg"
      R"svg(stop-color="{}" stop-opacity="0.55"/><stop offset="1" stop-color="{}" stop-opacity="0"/></radialGradient>)svg"
      R"svg(</defs><rect x="{}" y="{}" width="{}" height="{}" fill="url(#g)"/>)svg"
      R"svg(<circle cx="{}" cy="{}" r="{}" fill="url(#r)"/>)svg"
      R"svg(<path d="M{} {} l{} {} l{} 0 l{} {} z" fill="#FFFFFF" opacity="0.06"/>)svg",
      ColorText(Mix(force, Color::Hex(0x0B1426), 0.45f)), ColorText(Mix(force, Color::White(), 0.3f)), ColorText(force),
      x, y, width, height, ringX, ringY, ringRadius, x + width * 0.55f, y, -width * 0.5f, height, width * 0.18f,
      width * 0.5f, -height);
}

struct Crop {
  float x, y, width, height;  // in the SVG space of ComposeFigure
};

// The head's middle in the set-up pose, in the SVG space of ComposeFigure.
std::pair<float, float> HeadCentre(const Figure& figure, const Pose& pose) {
  const auto rig = PoseRig(figure.build, pose);
  const Transform& neck = rig[size_t(Slot::Head)];
  const float lift = 32 * figure.build.head * figure.build.scale;
  return {neck.x, -(neck.y + lift)};
}

// Pixels outside the diamond inscribed in the picture become clear: the shard's shape.
void CutDiamond(engine::Image& image) {
  const float cx = image.width * 0.5f, cy = image.height * 0.5f;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const float reach = std::abs(x + 0.5f - cx) / cx + std::abs(y + 0.5f - cy) / cy;
      if (reach <= 0.97f) continue;
      engine::Color8 pixel = image.At(x, y);
      pixel.a = static_cast<std::uint8_t>(pixel.a * std::clamp((1.0f - reach) / 0.03f, 0.0f, 1.0f));
      image.Set(x, y, pixel);
    }
  }
}

GeneratedEntry Picture(const Figure& figure, const std::string& kind, const Pose& pose, const Crop& crop, int width,
                       int height, bool ground, bool diamond = false) {
  std::string content;
  const auto [headX, headY] = HeadCentre(figure, pose);
  if (ground) content += Ground(figure, crop.x, crop.y, crop.width, crop.height, headX, headY, crop.width * 0.42f);
  content += ComposeFigure(figure, pose);
  const std::string svg = Svg(crop.x, crop.y, crop.width, crop.height, width, height, content);
  engine::Image image = DrawSvg(svg, width, height);
  if (diamond) CutDiamond(image);
  const std::string address = FigureAddresses::Picture(figure.number, kind);
  return {address, "figures/" + address + ".png", "png", PngBytes(image)};
}

Json KeyList(const std::vector<std::pair<float, std::vector<float>>>& samples) {
  Json keys = Json::array();
  for (const auto& [time, value] : samples) keys.push_back({{"time", time}, {"value", value}});
  return keys;
}

// Which look an animation shows: none (the figure's own), a look throughout, or a turn between the two
// (the look fading in over the animation, or fading out).
struct LookShown {
  std::string name;
  int turn = 0;  // 0 shown throughout, 1 turning into the look, -1 turning back from it
};

// How much of the look shows at a share of an animation's time (0 the figure's own, 1 the look).
float LookWeight(const LookShown& look, float share) {
  if (look.name.empty()) return 0;
  if (look.turn > 0) return Smooth(share);
  if (look.turn < 0) return 1 - Smooth(share);
  return 1;
}

// One animation baked into flat part keys: the rig posed every sample step, each part keyed where it is.
// An animation that shows a look keys the look's parts beside the figure's own, each faded by its share.
Json BakeAnimation(const Figure& figure, const std::string& name, const PatternAnimation& animation,
                   const std::vector<std::string>& partNames, const LookShown& look = {}) {
  const int steps = std::max(1, static_cast<int>(std::ceil(animation.duration / kSampleStep - 1e-4f)));
  const size_t count = size_t(Slot::Count);
  // Slots 0..count-1 are the figure's own parts, count the shadow, count+1.. the look's parts.
  std::vector<std::vector<std::pair<float, std::vector<float>>>> positions(2 * count + 1), rotations(2 * count + 1),
      scales(2 * count + 1), colors(2 * count + 1);
  const bool looked = !look.name.empty();
  const bool tinted = Tinted(animation) || looked;
  for (int i = 0; i <= steps; ++i) {
    const float time = std::min(animation.duration, i * kSampleStep);
    const Pose pose = Sample(*figure.pattern, animation, time);
    const auto rig = PoseRig(figure.build, pose);
    const float weight = LookWeight(look, animation.duration > 0 ? time / animation.duration : 1);
    for (size_t s = 0; s < count; ++s) {
      if (!figure.pieces[s]) continue;
      for (size_t at : looked ? std::vector<size_t>{s, count + 1 + s} : std::vector<size_t>{s}) {
        const float share = at == s ? (looked ? 1 - weight : 1) : weight;
        positions[at].push_back({time, {rig[s].x, rig[s].y}});
        rotations[at].push_back({time, {rig[s].rotation}});
        if (static_cast<Slot>(s) == Slot::Torso) scales[at].push_back({time, {rig[s].scaleX, rig[s].scaleY}});
        if (tinted) colors[at].push_back({time, {pose.tint.r, pose.tint.g, pose.tint.b, pose.alpha * share}});
      }
    }
    // The shadow follows along the ground and fades with the figure.
    if (figure.shadow) {
      positions[count].push_back({time, {pose.x * figure.build.scale, 0}});
      if (tinted) colors[count].push_back({time, {0.02f, 0.04f, 0.09f, 0.35f * pose.alpha}});
    }
  }
  Json parts = Json::array();
  for (size_t s = 0; s < positions.size(); ++s) {
    if (positions[s].empty()) continue;
    const std::string part = s < count    ? partNames[s]
                             : s == count ? std::string("shadow")
                                          : partNames[s - count - 1] + "_" + look.name;
    Json keyed = {{"part", part}, {"position", KeyList(positions[s])}, {"rotation", KeyList(rotations[s])}};
    if (!scales[s].empty()) keyed["scale"] = KeyList(scales[s]);
    if (!colors[s].empty()) keyed["color"] = KeyList(colors[s]);
    parts.push_back(std::move(keyed));
  }
  Json events = Json::array();
  for (const Json& event : animation.events) {
    Json key = {{"name", event.at(0)}, {"time", event.at(1)}};
    if (event.size() > 2) key["floatValue"] = event.at(2);
    events.push_back(std::move(key));
  }
  return {{"name", name}, {"duration", animation.duration}, {"parts", parts}, {"events", events}};
}

std::vector<float> Ellipse(float radiusX, float radiusY, int corners) {
  std::vector<float> vertices;
  for (int i = 0; i < corners; ++i) {
    const float angle = static_cast<float>(2 * M_PI) * i / corners;
    vertices.push_back(radiusX * std::cos(angle));
    vertices.push_back(radiusY * std::sin(angle));
  }
  return vertices;
}

void MakeFigure(const Figure& figure, GeneratorRun& run) {
  const std::string name = figure.companion.empty() ? "char_" + figure.number : figure.companion;
  // A companion plays its owner's animations under its own prefix ("dog_" + "idle").
  const std::string prefix = figure.row.value("prefix", std::string());
  const std::string suffix = figure.row.value("suffix", std::string());  // the back half of an effect: "_behind"
  std::vector<AtlasPicture> pictures;
  std::vector<std::string> partNames(static_cast<size_t>(Slot::Count));
  Json parts = Json::array();
  const float scale = figure.build.scale;
  if (figure.shadow) {
    parts.push_back({{"name", "shadow"},
                     {"kind", "shape"},
                     {"vertices", Ellipse(44 * scale * figure.build.torsoWidth, 9 * scale, 24)},
                     {"color", "#050A1859"}});
  }
  const auto rig = PoseRig(figure.build, figure.pattern->base);
  for (size_t s = 0; s < size_t(Slot::Count); ++s) {
    if (!figure.pieces[s]) continue;
    const Slot slot = static_cast<Slot>(s);
    partNames[s] = kSlots[s].part;
    const PieceBox box = BoxOf(figure, slot);
    const int width = std::max(1, static_cast<int>(std::ceil(box.width * kPartDensity)));
    const int height = std::max(1, static_cast<int>(std::ceil(box.height * kPartDensity)));
    const std::string sprite = std::string(kSlots[s].part);
    pictures.push_back(
        {sprite,
         DrawSvg(Svg(box.x, box.y, box.width, box.height, width, height, PieceBody(figure, slot)), width, height),
         -box.x / box.width, -box.y / box.height, box.width, box.height});
    parts.push_back({{"name", partNames[s]},
                     {"sprite", sprite},
                     {"size", {box.width, box.height}},
                     {"position", {rig[s].x, rig[s].y}},
                     {"rotation", rig[s].rotation}});
  }
  const float half = 40 * scale * std::max(1.0f, figure.build.torsoWidth);
  const Joints& joints = figure.build.joints;
  const float top =
      (joints.hips * figure.build.legLength + joints.neck[1] * figure.build.torsoHeight + 70 * figure.build.head) *
      scale;
  parts.push_back(
      {{"name", "character size"}, {"kind", "box"}, {"vertices", {-half, 0, half, 0, half, top, -half, top}}});
  // Each other look: the same pieces in its palette, hidden in the set-up pose (clear), over the figure's own.
  for (const auto& [lookName, palettes] : figure.looks) {
    for (size_t s = 0; s < size_t(Slot::Count); ++s) {
      if (!figure.pieces[s]) continue;
      const Slot slot = static_cast<Slot>(s);
      const PieceBox box = BoxOf(figure, slot);
      const int width = std::max(1, static_cast<int>(std::ceil(box.width * kPartDensity)));
      const int height = std::max(1, static_cast<int>(std::ceil(box.height * kPartDensity)));
      const std::string sprite = std::string(kSlots[s].part) + "_" + lookName;
      pictures.push_back(
          {sprite,
           DrawSvg(Svg(box.x, box.y, box.width, box.height, width, height, PieceBody(figure, slot, lookName)), width,
                   height),
           -box.x / box.width, -box.y / box.height, box.width, box.height});
      parts.push_back({{"name", sprite},
                       {"sprite", sprite},
                       {"size", {box.width, box.height}},
                       {"position", {rig[s].x, rig[s].y}},
                       {"rotation", rig[s].rotation},
                       {"color", "#FFFFFF00"}});
    }
  }

  Json animations = Json::array();
  const Json& copies = Member(figure.row, "animations");
  for (const auto& [animationName, animation] : figure.pattern->animations) {
    if (copies.contains(animationName)) continue;  // the row's copy of that name takes its place
    animations.push_back(BakeAnimation(figure, prefix + animationName + suffix, animation, partNames));
  }
  // Copies under other names, for kits that ask for more than the pattern's own.
  // A copy is a pattern animation's name, or {from: NAME, look: LOOK} to show another look in it (with
  // `turn: in` or `turn: out` the look fades in or out over the animation: a change of form).
  for (const auto& [copyName, source] : copies.items()) {
    const std::string from = source.is_object() ? source.value("from", std::string()) : source.get<std::string>();
    LookShown look;
    if (source.is_object()) {
      look.name = source.value("look", std::string());
      const std::string turn = source.value("turn", std::string());
      look.turn = turn == "in" ? 1 : turn == "out" ? -1 : 0;
      if (!look.name.empty() && !figure.looks.contains(look.name)) {
        throw std::runtime_error("animation " + copyName + " shows a look the row does not have: " + look.name);
      }
    }
    auto found = figure.pattern->animations.find(from);
    // A copy of an animation the pattern lacks would leave the figure without the move its kit plays.
    if (found == figure.pattern->animations.end())
      throw std::runtime_error("animation " + copyName + " copies " + from + ", which the pattern does not have");
    animations.push_back(BakeAnimation(figure, prefix + copyName + suffix, found->second, partNames, look));
  }
  const std::string folder = fmt::format("art/characters/Character_{0}/@SDSpine/{1}/{1}", figure.number, name);
  const std::string atlas = figure.companion.empty() ? FigureAddresses::Atlas(figure.number) : folder + "_Atlas";
  const Json file = {{"name", name}, {"atlas", atlas}, {"parts", parts}, {"animations", animations}};
  const std::string skeleton =
      figure.companion.empty() ? FigureAddresses::Skeleton(figure.number) : folder + "_SkeletonData";
  run.entries.push_back({skeleton, "figures/" + skeleton + ".json", "skeleton", file.dump()});
  for (GeneratedEntry& entry : PackAtlas(atlas, "figures/", std::move(pictures), 1024)) {
    run.entries.push_back(std::move(entry));
  }
  if (!figure.companion.empty()) return;  // a companion has no pictures of its own
  run.aliases.push_back({FigureAddresses::PortraitSkeleton(figure.number), skeleton});

  // Pictures: crops of the figure standing in its first idle pose.
  Pose stand = figure.pattern->base;
  if (figure.pattern->portrait) {
    stand = *figure.pattern->portrait;
  } else if (auto idle = figure.pattern->animations.find("idle"); idle != figure.pattern->animations.end()) {
    stand = Sample(*figure.pattern, idle->second, 0);
  }
  const auto [headX, headY] = HeadCentre(figure, stand);
  const float headSize = 100 * figure.build.head * scale;  // a square around the head and its hair
  const float full = std::max(top + 30 * scale, 230.0f);
  run.entries.push_back(Picture(figure, "CharFullBody", stand, {-full * 0.5f, -full + 8, full, full}, 512, 512, false));
  run.entries.push_back(Picture(figure, "CharList", stand,
                                {headX - headSize * 0.9f, headY - headSize * 0.55f, headSize * 1.8f, headSize * 2.4f},
                                240, 320, false));
  // Hair reaches well above the head's middle: the crops sit a little higher than it.
  const float lifted = headY - 6 * figure.build.head * scale;
  run.entries.push_back(Picture(figure, "CharHUD", stand,
                                {headX - headSize * 0.75f, lifted - headSize * 0.62f, headSize * 1.5f, headSize * 1.5f},
                                192, 192, true));
  const Crop head{headX - headSize * 0.6f, lifted - headSize * 0.62f, headSize * 1.2f, headSize * 1.2f};
  run.entries.push_back(Picture(figure, "CharHeadIcon", stand, head, 160, 160, true));
  run.entries.push_back(Picture(figure, "CharPiece", stand, head, 160, 160, true, true));
  // The same figure and pictures under the bare asset paths, as the battle screen writes them.
  const auto bare = [](const std::string& address) { return "C" + address.substr(std::string("art/c").size()); };
  for (const char* kind : {"CharFullBody", "CharList", "CharHUD", "CharHeadIcon", "CharPiece"}) {
    run.aliases.push_back(
        {bare(FigureAddresses::Picture(figure.number, kind)), FigureAddresses::Picture(figure.number, kind)});
  }
  run.aliases.push_back({bare(skeleton), skeleton});
  // Story scenes show the whole figure as the speaker's portrait.
  run.aliases.push_back(
      {"art/portraits/CharPortrait_" + figure.number, FigureAddresses::Picture(figure.number, "CharFullBody")});
  const int plain = std::atoi(figure.number.c_str());
  // Story scripts name a portrait by the number in the speaker's id, written without leading zeros.
  if (std::to_string(plain) != figure.number) {
    run.aliases.push_back(
        {fmt::format("art/portraits/CharPortrait_{}", plain), FigureAddresses::Picture(figure.number, "CharFullBody")});
  }
  // The first-generation lobby takes the full figure by the three-digit number.
  run.aliases.push_back(
      {"CharFullBody/CharFullBody_" + figure.number, FigureAddresses::Picture(figure.number, "CharFullBody")});
  // The first-generation character page takes the head icon and the portrait by the character's id.
  run.aliases.push_back(
      {fmt::format("CharHead/CharHeadIcon_Char_{}", plain), FigureAddresses::Picture(figure.number, "CharHeadIcon")});
  run.aliases.push_back({fmt::format("CharPortrait2/CharPortrait_Char_{}", plain),
                         FigureAddresses::Picture(figure.number, "CharFullBody")});
  // The first-generation dispatch slots and cards take a square portrait by the character's number.
  run.aliases.push_back(
      {fmt::format("CharPortrait2/CharPortrait_{}", plain), FigureAddresses::Picture(figure.number, "CharHeadIcon")});
  run.aliases.push_back({fmt::format("CharMissionIcon/CharMissionIcon_{}", plain),
                         FigureAddresses::Picture(figure.number, "CharHeadIcon")});
  run.aliases.push_back({fmt::format("Card/card_{}", plain), FigureAddresses::Picture(figure.number, "CharList")});
  // The first generation's team screen stands the figure by its own path.
  run.aliases.push_back({fmt::format("CharSpine_H{}", plain), skeleton});
}

// ---------------------------------------------------------------------------------------------------------

bool LoadSources(const std::vector<GeneratorInput>& inputs, const std::string& contentName, Sources& sources,
                 std::vector<Problem>& problems) {
  for (const GeneratorInput& input : inputs) {
    if (!input.relative.ends_with(".yaml")) continue;
    const std::string file = contentName + "/" + input.relative;
    std::optional<std::string> text = engine::ReadFile(input.path);
    if (!text) {
      problems.push_back({file, 1, "cannot be read"});
      continue;
    }
    YamlDocument document;
    try {
      document = ParseYaml(*text);
    } catch (const std::exception& error) {
      problems.push_back({file, std::atoi(error.what()), error.what()});
      continue;
    }
    const Json& json = document.json;
    for (const auto& [family, members] : Member(json, "pieces").items()) {
      for (const auto& [name, piece] : members.items()) {
        Piece read;
        const Json box = piece.value("box", Json::array());
        if (box.size() != 4 || !piece.contains("svg")) {
          problems.push_back({file, document.LineOf({"pieces", family, name}), "a piece needs a box of 4 and svg"});
          continue;
        }
        for (int i = 0; i < 4; ++i) read.box[i] = box[i].get<float>();
        read.svg = piece["svg"].get<std::string>();
        sources.pieces[family + "/" + name] = std::move(read);
      }
    }
    for (const auto& [name, build] : Member(json, "builds").items()) {
      sources.builds[name] = ReadBuild(build);
    }
    for (const auto& [name, pattern] : Member(json, "patterns").items()) {
      sources.patterns[name] = ReadPattern(pattern);
    }
    for (const auto& [name, color] : Member(json, "forces").items()) {
      sources.forces[name] = ColorOf(color, Color::White());
    }
    if (json.contains("characters")) {
      sources.roster = json["characters"];
      sources.files["roster"] = file;
      sources.documents["roster"] = std::move(document);
    }
  }
  return problems.empty();
}

}  // namespace

std::string FigureAddresses::Skeleton(const std::string& number) {
  return fmt::format("art/characters/Character_{0}/@SDSpine/char_{0}/char_{0}_SkeletonData", number);
}
std::string FigureAddresses::Atlas(const std::string& number) {
  return fmt::format("art/characters/Character_{0}/@SDSpine/char_{0}/char_{0}_Atlas", number);
}
std::string FigureAddresses::PortraitSkeleton(const std::string& number) {
  return fmt::format(
      "art/characters/Character_{0}/Sprites/0/char_{0}_@SpinePortrait/char_{0}_SpinePortrait_SkeletonData", number);
}
std::string FigureAddresses::Picture(const std::string& number, const std::string& kind) {
  return fmt::format("art/characters/Character_{0}/Sprites/0/{1}_{0}", number, kind);
}

GeneratorRun GenerateFigures(const std::vector<GeneratorInput>& inputs, const std::string& contentName) {
  GeneratorRun run;
  Sources sources;
  if (!LoadSources(inputs, contentName, sources, run.problems)) return run;
  const std::string& file = sources.files["roster"];
  const YamlDocument& document = sources.documents["roster"];
  for (const auto& [id, given] : sources.roster.items()) {
    const auto problem = [&](const std::string& key, const std::string& message) {
      run.problems.push_back({file, document.LineOf({"characters", id, key}), message});
    };
    Json row = given;
    if (row.contains("base")) {
      // A variant: the row of the character it varies, with its own choices on top.
      const std::string base = row["base"].is_string() ? row["base"].get<std::string>() : row["base"].dump();
      if (!sources.roster.contains(base)) {
        problem("base", "no character " + base + " to vary");
        continue;
      }
      Json merged = sources.roster[base];
      merged.erase("animations");
      merged.erase("looks");
      for (const auto& [key, value] : row.items()) {
        if (key == "palette" && merged.contains("palette")) {
          for (const auto& [color, text] : value.items()) merged["palette"][color] = text;
        } else {
          merged[key] = value;
        }
      }
      row = std::move(merged);
    }
    Figure figure;
    const bool companion = row.contains("companionOf");
    const int number = companion ? static_cast<int>(Number(row["companionOf"], 0)) : std::atoi(id.c_str());
    figure.number = fmt::format("{:03d}", number);
    if (companion) figure.companion = id;
    figure.shadow = row.value("shadow", true);
    if (number <= 0) {
      problem("", "a character number is a whole number above 0");
      continue;
    }
    figure.row = row;
    auto build = sources.builds.find(row.value("build", std::string("medium")));
    if (build == sources.builds.end()) {
      problem("build", "no build " + row.value("build", std::string("medium")));
      continue;
    }
    figure.build = build->second;
    if (row.contains("scale")) figure.build.scale *= Number(row["scale"], 1);
    auto pattern = sources.patterns.find(row.value("pattern", std::string()));
    if (pattern == sources.patterns.end()) {
      problem("pattern", "no animation pattern " + row.value("pattern", std::string()));
      continue;
    }
    figure.pattern = &pattern->second;
    auto force = sources.forces.find(row.value("force", std::string()));
    if (force == sources.forces.end()) {
      problem("force", "no force " + row.value("force", std::string()));
      continue;
    }
    figure.force = force->second;
    figure.palette.Add("force", figure.force);
    const Json palette = row.value("palette", Json::object());
    const std::map<std::string, Color> defaults = {{"skin", Color::Hex(0xF2C9A8)},
                                                   {"hair", Color::Hex(0x3A2A3E)},
                                                   {"main", figure.force},
                                                   {"trim", Color::Hex(0x2A3350)},
                                                   {"accent", Mix(figure.force, Color::White(), 0.4f)},
                                                   {"metal", Color::Hex(0xC8D0DE)},
                                                   {"eye", Color::Hex(0x2A1E2E)},
                                                   {"cloth", Color::Hex(0xE9E4DA)}};
    for (const auto& [color, fallback] : defaults) {
      figure.palette.Add(color, ColorOf(palette.value(color, Json()), fallback));
      figure.backPalette.Add(color, ColorOf(palette.value(color, Json()), fallback), kBackShade);
    }
    figure.backPalette.Add("force", figure.force, kBackShade);
    figure.palette.names["line"] = figure.backPalette.names["line"] = kLine;
    // Other looks: the row's palette with the look's colours over it.
    for (const auto& [lookName, colors] : Member(row, "looks").items()) {
      auto& [front, back] = figure.looks[lookName];
      front.Add("force", figure.force);
      back.Add("force", figure.force, kBackShade);
      for (const auto& [color, fallback] : defaults) {
        const Json& given = colors.contains(color) ? colors[color] : palette.value(color, Json());
        front.Add(color, ColorOf(given, fallback));
        back.Add(color, ColorOf(given, fallback), kBackShade);
      }
      front.names["line"] = back.names["line"] = kLine;
    }
    bool complete = true;
    for (size_t s = 0; s < size_t(Slot::Count); ++s) {
      const std::string choice = row.value(kSlots[s].row, std::string("none"));
      if (choice == "none") continue;
      auto piece = sources.pieces.find(std::string(kSlots[s].piece) + "/" + choice);
      if (piece == sources.pieces.end()) {
        // Hair comes as a back and a front piece; either may be missing, not both.
        const bool hair = static_cast<Slot>(s) == Slot::HairBack || static_cast<Slot>(s) == Slot::HairFront;
        if (hair && (sources.pieces.contains("hairBack/" + choice) || sources.pieces.contains("hairFront/" + choice))) {
          continue;
        }
        problem(kSlots[s].row, "no piece " + std::string(kSlots[s].piece) + "/" + choice);
        complete = false;
        continue;
      }
      figure.pieces[s] = &piece->second;
    }
    // A character needs a body, a head, legs and arms; a companion (a hound, a shield's glow) only a body.
    const std::vector<Slot> needs = companion
                                        ? std::vector<Slot>{Slot::Torso}
                                        : std::vector<Slot>{Slot::Torso, Slot::Head, Slot::LegFront, Slot::ArmFront};
    for (Slot needed : needs) {
      if (!figure.pieces[size_t(needed)] && complete) {
        problem(kSlots[size_t(needed)].row, std::string("a figure needs ") + kSlots[size_t(needed)].row);
        complete = false;
      }
    }
    if (!complete) continue;
    try {
      MakeFigure(figure, run);
    } catch (const std::exception& error) {
      problem("", error.what());
    }
  }
  return run;
}

static RegisterGenerator figures({"figures", "art/figures/", "figures-17", GenerateFigures});

}  // namespace packer
