// The shipped figures: each loads by address with its atlas, carries what the battle reads, and has its
// pictures. Two pictures land in the build's pictures folder to be looked at: the whole roster on one sheet,
// and six against six at the battle screen's size.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../render/PictureSupport.h"
#include "FigureSupport.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

namespace {

using namespace engine;

// Loads the shipped figures by address, checks the parts, animations, events and pictures they
// carry, and draws some of them to picture files. Figure addresses are built from a character's
// number, and the fixture's helpers place boxes and figures on a canvas by top-left coordinates. A
// drawing test attaches a window and renderer to the shared UI system, fills a canvas in a new
// scene, steps the world and then saves the picture; some read it back and judge its pixels. The
// content must be mounted first, and teardown detaches the UI system and clears the world between
// tests.
std::string SkeletonAddress(const std::string& number) {
  return "art/characters/Character_" + number + "/@SDSpine/char_" + number + "/char_" + number + "_SkeletonData";
}

class FigureTest : public ::testing::Test {
 protected:
  // Returns at once when another suite in the same process has already mounted the content.
  static void SetUpTestSuite() { arttest::MountContent(); }
  // The window and renderer are locals of a test's body, so the shared UI system must not go on
  // pointing at them, and the next test must start without this one's scenes.
  void TearDown() override {
    ui::UiSystem::Main().Attach(nullptr, nullptr);
    World::Main().Clear();
  }
  // Puts the box's pivot at `at`. With the default pivot that is its centre, so a 1920 by 1080 box
  // at {960, 540} covers the layout from corner to corner; with the pivot {0.5, 0} it is the
  // middle of the bottom edge, which is how figures are stood on their feet.
  static Node* Box(Node* parent, const std::string& name, Vector2 at, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    Node* node = parent->AddChild(name);
    ui::RectTransform* rect = ui::RectOf(node);
    rect->anchor = ui::AnchorPreset::TopLeft;
    rect->pivot = pivot;
    rect->at = {at.x, -at.y};  // `at` is given from the top-left corner, down the screen
    rect->size = size;
    return node;
  }
  // A figure standing at `feet`; with `fitHeight` above 0 it is shrunk to fit that height.
  static SkeletonGraphic* Figure(Node* parent, const std::string& number, Vector2 feet, float scale, bool mirror,
                                 float fitHeight = 0) {
    Node* node = Box(parent, "Figure" + number, feet, {10, 10}, {0.5f, 0});
    auto* figure = node->AddComponent<SkeletonGraphic>();
    std::shared_ptr<const SkeletonData> data = LoadSkeletonAsset(SkeletonAddress(number));
    // Only ever shrinks. With a scale of 0.98 and a fit of 214, a figure 250 units tall gets 214 /
    // 250 = 0.856, while one 200 units tall keeps 0.98. Without data or a character size the given
    // scale stands.
    if (fitHeight > 0 && data && data->CharacterSize()) {
      scale = std::min(scale, fitHeight / data->CharacterSize()->Size().y);
    }
    // The figure's size is set here and not by its box, which is 10 by 10 for every figure.
    figure->pixelsPerUnit = scale;
    figure->flipX = mirror;
    figure->SetSkeletonData(data);
    // The parent node owns the figure; the caller gets the pointer to start an animation on it.
    return figure;
  }
};

TEST_F(FigureTest, EveryFigureCarriesWhatTheBattleReads) {
  const std::vector<std::string> numbers = arttest::FigureNumbers();
  ASSERT_GE(numbers.size(), 6u);
  for (const std::string& number : numbers) {
    SCOPED_TRACE(number);
    const std::shared_ptr<const SkeletonData> data = LoadSkeletonAsset(SkeletonAddress(number));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->FindSprite("torso")) << "the atlas is bound";
    ASSERT_TRUE(data->CharacterSize());
    EXPECT_GT(data->CharacterSize()->Size().y, 120);
    for (const char* name : {"idle", "hurt", "defend", "die", "skill1", "skill2", "skill3", "skill4"}) {
      EXPECT_TRUE(data->FindAnimation(name)) << name;
    }
    // The prefix takes in every clip whose name starts with "skill", so extra ones such as 55's
    // "skill1B" must keep the same rules as the four named above.
    for (const SkeletonClip& clip : data->Animations()) {
      if (clip.name.rfind("skill", 0) != 0) continue;
      SCOPED_TRACE(clip.name);
      // Kits heal or drain once per key, so each skill has exactly one of each; the cast ends on the last.
      for (const char* key : {"event_Hurt", "event_Damage", "event_HitCharVFX", "event_ActCharVFX", "event_End"}) {
        EXPECT_EQ(clip.CountEvents(key), 1) << key;
      }
      // Jumps must come in pairs; a skill without one passes too.
      EXPECT_EQ(clip.CountEvents("event_Jump") % 2, 0);
      // Asserted, because back() on an empty list is undefined.
      ASSERT_FALSE(clip.events.empty());
      EXPECT_EQ(clip.events.back().name, "event_End");
      // The end key must lie exactly at the clip's length, not merely come last.
      EXPECT_FLOAT_EQ(clip.events.back().time, clip.duration);
    }
    for (const char* kind : {"CharFullBody", "CharList", "CharHUD", "CharHeadIcon", "CharPiece"}) {
      EXPECT_TRUE(Assets::Main().Has("art/characters/Character_" + number + "/Sprites/0/" + kind + "_" + number))
          << kind;
    }
    EXPECT_TRUE(Assets::Main().Has("art/characters/Character_" + number + "/Sprites/0/char_" + number +
                                   "_@SpinePortrait/char_" + number + "_SpinePortrait_SkeletonData"));
  }
}

// No two characters look alike: their head icons, the smallest picture of each, differ clearly.
TEST_F(FigureTest, NoTwoHeadIconsAlike) {
  // Each icon is decoded once and kept, as every one is compared with all the others.
  std::map<std::string, Image> icons;
  for (const std::string& number : arttest::FigureNumbers()) {
    const auto bytes = Assets::Main().Read("art/characters/Character_" + number + "/Sprites/0/CharHeadIcon_" + number);
    ASSERT_TRUE(bytes) << number;
    icons[number] = Image::Decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
  }
  for (auto a = icons.begin(); a != icons.end(); ++a) {
    // Starts after `a`, so each pair is compared once and no icon with itself.
    for (auto b = std::next(a); b != icons.end(); ++b) {
      // The loop below uses one index for both pixel buffers, so they must be of equal size.
      ASSERT_EQ(a->second.Size(), b->second.Size());
      double difference = 0;
      for (size_t i = 0; i < a->second.rgba.size(); ++i) {
        difference += std::abs(int(a->second.rgba[i]) - int(b->second.rgba[i]));
      }
      // The mean difference per colour byte, on a scale of 0 to 255, with alpha counted as well.
      // Bytes that match pull it down: if a fifth of them differ by 40 the mean is 8 and the pair
      // passes; if only a tenth do, it is 4 and the pair fails.
      difference /= static_cast<double>(a->second.rgba.size());
      EXPECT_GT(difference, 6.0) << a->first << " and " << b->first << " look alike";
    }
  }
}

TEST_F(FigureTest, RosterSheet) {
  const std::vector<std::string> numbers = arttest::FigureNumbers();
  const glm::ivec2 size{1920, 1080};
  auto window = PictureWindow(size);
  Renderer renderer(*window);
  ui::UiSystem::Main().Attach(window.get(), &renderer);
  Node* canvas = World::Main().NewScene("Sheet")->AddRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  Box(canvas, "Ground", {960, 540}, {1920, 1080})->AddComponent<ui::Image>()->color = Color::Hex(0x101B33);
  const int columns = 12;
  // Rounds up, so a part-filled row counts: 24 figures make 2 rows, 25 make 3.
  const int rows = (static_cast<int>(numbers.size()) + columns - 1) / columns;
  // Up to four rows get the full 270; six rows get 180. Taking at least one row avoids a division
  // by zero when there are no figures.
  const float cellWidth = 1920.0f / columns, cellHeight = std::min(1080.0f / std::max(rows, 1), 270.0f);
  std::vector<SkeletonGraphic*> figures;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const float x = cellWidth * (static_cast<float>(i % columns) + 0.5f);
    const float top = cellHeight * static_cast<float>(i / columns);
    Box(canvas, "Cell" + numbers[i], {x, top + cellHeight * 0.5f}, {cellWidth - 8, cellHeight - 8})
        ->AddComponent<ui::Image>()
        ->color = Color::Hex(0x1B2A49);
    // The feet stand 34 above the cell's foot, which leaves room for the number. The fitted height
    // is 56 less than the cell's, so a figure's character size ends at least 22 below the cell's
    // top, whatever the number of rows.
    figures.push_back(
        Figure(canvas, numbers[i], {x, top + cellHeight - 34}, (cellHeight - 60) / 215, false, cellHeight - 56));
    auto* label =
        Box(canvas, "Number" + numbers[i], {x, top + cellHeight - 18}, {cellWidth, 28})->AddComponent<ui::Label>();
    label->text = numbers[i];
    label->size = 20;
    label->align = TextAlign::Center;
  }
  World::Main().Step(0.3);
  const std::string path = PicturePath("art-roster.png");
  ui::UiSystem::Main().SavePicture(path);
  const Image picture = Image::Load(path);
  ASSERT_EQ(picture.Size(), size);
  // Every figure is drawn: down the middle of its cell runs more than the bare cell colour.
  const Color8 cell = picture.At(static_cast<int>(cellWidth / 2) - 40 * size.x / 1920, 12);
  // The three channels' differences are summed. The bare ground colour is 11 + 15 + 22 = 48 away,
  // so a sheet without its cells fails here and does not go on to mislead the counts below.
  EXPECT_LT(std::abs(cell.r - 0x1B) + std::abs(cell.g - 0x2A) + std::abs(cell.b - 0x49), 12) << "the cells are drawn";
  for (size_t i = 0; i < numbers.size(); ++i) {
    const int x = static_cast<int>(cellWidth * (static_cast<float>(i % columns) + 0.5f));
    const int top = static_cast<int>(cellHeight * static_cast<float>(i / columns));
    int drawn = 0;
    // Stops 40 short of the cell's foot so that the number, whose box starts 32 above it, is not
    // taken for a figure. A cell 270 high gives 105 samples, one 180 high gives 60.
    for (int y = top + 20; y < top + static_cast<int>(cellHeight) - 40; y += 2) {
      const Color8 pixel = picture.At(x, y);
      // Adds 1 when the pixel is more than 40 away from the cell's colour, summed over the
      // channels.
      drawn += std::abs(pixel.r - cell.r) + std::abs(pixel.g - cell.g) + std::abs(pixel.b - cell.b) > 40;
    }
    // Samples are 2 pixels apart, so more than 20 of them means over 40 pixels of figure along the
    // cell's middle line.
    EXPECT_GT(drawn, 20) << numbers[i];
  }
}

// 49's hound has a "dog_" animation for every animation its master can play, and stands beside it.
TEST_F(FigureTest, TheHoundRepeatsEachOfItsMastersMoves) {
  const auto master = LoadSkeletonAsset(SkeletonAddress("049"));
  const auto hound = LoadSkeletonAsset("art/characters/Character_049/@SDSpine/dog_049/dog_049_SkeletonData");
  ASSERT_TRUE(master);
  ASSERT_TRUE(hound);
  for (const SkeletonClip& clip : master->Animations())
    EXPECT_TRUE(hound->FindAnimation("dog_" + clip.name)) << clip.name;
  EXPECT_TRUE(hound->FindSprite("head"));

  auto window = PictureWindow({640, 360});
  Renderer renderer(*window);
  ui::UiSystem::Main().Attach(window.get(), &renderer);
  Node* canvas = World::Main().NewScene("Hound")->AddRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  Box(canvas, "Ground", {960, 540}, {1920, 1080})->AddComponent<ui::Image>()->color = Color::Hex(0x1B2A49);
  Figure(canvas, "049", {760, 900}, 3, false)->SetAnimation("skill1", false);
  // Built by hand, since Figure makes its address from a character's number and the hound's
  // skeleton has another name. It gets the same ground line and scale as its master.
  Node* dog = Box(canvas, "Hound", {1180, 900}, {10, 10}, {0.5f, 0});
  auto* figure = dog->AddComponent<SkeletonGraphic>();
  figure->pixelsPerUnit = 3;
  figure->SetSkeletonData(hound);
  figure->SetAnimation("dog_skill1", false);
  // Both clips start together and run for half a second, so the picture shows master and hound at
  // the same moment of the skill.
  for (int frame = 0; frame < 10; ++frame) World::Main().Step(0.05);
  ui::UiSystem::Main().SavePicture(PicturePath("art-hound.png"));
}

// 3's shield: a front and a back figure with the three stages the kit plays, the back ones named "_behind".
TEST_F(FigureTest, TheShieldOfLightHasAFrontAndABack) {
  const auto front = LoadSkeletonAsset("art/characters/Character_003/@SDSpine/shield_003/shield_003_SkeletonData");
  const auto back =
      LoadSkeletonAsset("art/characters/Character_003/@SDSpine/shieldback_003/shieldback_003_SkeletonData");
  ASSERT_TRUE(front);
  ASSERT_TRUE(back);
  // Held as a string, not a character pointer, so that "_behind" can be added to it.
  for (const std::string name : {"skill4_hit_open", "skill4_hit", "skill4_hit_close"}) {
    EXPECT_GT(front->Duration(name), 0) << name;
    EXPECT_GT(back->Duration(name + "_behind"), 0) << name;
  }
}

// The battle screen's size with six against six, the enemies mirrored, a few caught mid-attack.
TEST_F(FigureTest, SixAgainstSixAtBattleSize) {
  std::vector<std::string> numbers = arttest::FigureNumbers();
  ASSERT_FALSE(numbers.empty());
  // Fills up to twelve by repeating from the start: with 7 characters, places 7 to 11 repeat the
  // first five. The list must not be empty, which is checked above; `i` then stays behind the
  // growing end.
  for (size_t i = 0; numbers.size() < 12; ++i) numbers.push_back(numbers[i]);
  const glm::ivec2 size{1280, 720};
  auto window = PictureWindow(size);
  Renderer renderer(*window);
  ui::UiSystem::Main().Attach(window.get(), &renderer);
  Node* canvas = World::Main().NewScene("Battle")->AddRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  Box(canvas, "Sky", {960, 300}, {1920, 600})->AddComponent<ui::Image>()->color = Color::Hex(0x14244A);
  Box(canvas, "Floor", {960, 840}, {1920, 480})->AddComponent<ui::Image>()->color = Color::Hex(0x1E2F55);
  // Where the left side's feet stand, in 1920 by 1080 layout units. They run down the screen, so a
  // lower figure is added after those above it on its side.
  const float slots[6][2] = {{560, 640}, {420, 700}, {280, 760}, {600, 820}, {460, 880}, {320, 940}};
  std::vector<SkeletonGraphic*> figures;
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 6; ++slot) {
      // The right side mirrors the slots about the middle: 560 becomes 1360. It takes numbers 6 to
      // 11, the left side 0 to 5.
      const float x = side == 0 ? slots[slot][0] : 1920 - slots[slot][0];
      figures.push_back(Figure(canvas, numbers[side * 6 + slot], {x, slots[slot][1]}, 1.0f, side == 1));
    }
  }
  // Indexes 0 to 5 are the left side and 6 to 11 the right, so two attackers stand on the left and
  // the hurt and defending figures are the second and third on the right.
  figures[0]->SetAnimation("skill1", false);
  figures[1]->SetAnimation("skill3", false);
  figures[7]->SetAnimation("hurt", false);
  figures[8]->SetAnimation("defend", false);
  // Nine steps make 0.45 seconds, which catches the one-shot animations on their way.
  for (int frame = 0; frame < 9; ++frame) World::Main().Step(0.05);
  const std::string path = PicturePath("art-battle-1280x720.png");
  ui::UiSystem::Main().SavePicture(path);
  EXPECT_EQ(Image::Load(path).Size(), size);
}

}  // namespace

// 55's second reflection is a look of its own: in its form-B animations the figure's own parts are clear and
// the look's parts (another palette) show; its turns fade one into the other; the pictures side by side.
TEST_F(FigureTest, TheMirrorMagesSecondFormHasALookOfItsOwn) {
  const auto data = LoadSkeletonAsset(SkeletonAddress("055"));
  ASSERT_TRUE(data);
  const int own = data->FindPart("torso"), look = data->FindPart("torso_B");
  // Both indexes must be found before they are used: a negative one turned into a size would reach
  // far outside the pose.
  ASSERT_GE(own, 0);
  ASSERT_GE(look, 0) << "form B has parts of its own";
  EXPECT_TRUE(data->FindSprite("torso_B"));
  // Gives the alpha of the figure's own torso and of the look's torso. `time` is a share of the
  // clip, so 0.5 is its middle and 1 its end. Each call starts from a fresh setup pose, so no
  // clip's result leaks into the next.
  const auto alphas = [&](const char* name, float time) {
    const SkeletonClip* clip = data->FindAnimation(name);
    std::vector<PartPose> pose = data->SetupPose();
    if (clip) data->Evaluate(*clip, time * clip->duration, pose);
    return std::pair{pose[size_t(own)].color.a, pose[size_t(look)].color.a};
  };
  for (const char* name : {"idle", "hurt", "skill1", "skill3", "skill4"}) {
    // Compared exactly: away from the turns a form must be fully shown and the other fully clear,
    // with no trace of a fade.
    EXPECT_EQ(alphas(name, 0.5f), std::pair(1.0f, 0.0f)) << name << " shows form A";
  }
  for (const char* name : {"idleB", "hurtB", "defendB", "skill1B", "skill3B", "skill4B"}) {
    ASSERT_TRUE(data->FindAnimation(name)) << name;
    EXPECT_EQ(alphas(name, 0.5f), std::pair(0.0f, 1.0f)) << name << " shows form B";
  }
  // Only the two ends of each turn are checked, so how the fade runs between them is free to
  // change.
  EXPECT_EQ(alphas("transform", 0), std::pair(1.0f, 0.0f)) << "the turn to B starts in A";
  EXPECT_EQ(alphas("transform", 1), std::pair(0.0f, 1.0f)) << "and ends in B";
  EXPECT_EQ(alphas("transformB", 0), std::pair(0.0f, 1.0f));
  EXPECT_EQ(alphas("transformB", 1), std::pair(1.0f, 0.0f));

  auto window = PictureWindow({640, 360});
  Renderer renderer(*window);
  ui::UiSystem::Main().Attach(window.get(), &renderer);
  Node* canvas = World::Main().NewScene("Forms")->AddRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  Box(canvas, "Ground", {960, 540}, {1920, 1080})->AddComponent<ui::Image>()->color = Color::Hex(0x1B2A49);
  // The figures stand at one third and two thirds of the layout's width. In the 640-wide picture
  // that is x 213 and 427, the columns sampled below.
  Figure(canvas, "055", {640, 960}, 3.2f, false)->SetAnimation("idle", true);
  Figure(canvas, "055", {1280, 960}, 3.2f, false)->SetAnimation("idleB", true);
  World::Main().Step(0.3);
  const std::string path = PicturePath("art-055-forms.png");
  ui::UiSystem::Main().SavePicture(path);
  const Image picture = Image::Load(path);
  // The robes differ: dark blue on the left, glass-white on the right, at the same height.
  const auto brightness = [&](int x, int y) {
    // The sum of the three channels, from 0 for black to 765 for white.
    const Color8 pixel = picture.At(x, y);
    return pixel.r + pixel.g + pixel.b;
  };
  int left = 0, right = 0;
  // Samples a strip 60 pixels wide around each figure's middle, 60 rows of 21 points on either
  // side. Both strips have the same number of points at the same heights, so their plain sums can
  // be compared.
  for (int y = 150; y < 330; y += 3) {
    for (int dx = -30; dx <= 30; dx += 3) left += brightness(213 + dx, y), right += brightness(427 + dx, y);
  }
  // The right must be over a quarter brighter: a left sum of 400000 asks for more than 500000.
  // Ground showing between the parts adds to both sums, so the robes have to make the difference.
  EXPECT_GT(right, left + left / 4) << "form B reads as another figure";
}
