// A scene with one screen canvas at a chosen window size, and helpers to build and press interface nodes.
#pragma once

#include <gtest/gtest.h>

#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;
// The interface image, not the picture in memory (engine::Image).
using engine::ui::Image;

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventSystem::Main().Reset();
    UiSystem::Main().Attach(nullptr, nullptr);
    UiSystem::Main().SetScreenSize({1920, 1080});
    UiSystem::Main().ClearWorldCamera();
    UiSystem::Main().SetSafeArea(std::nullopt);
    scene = World::Main().NewScene("Ui");
    canvasNode = scene->AddRoot("Canvas");
    canvas = canvasNode->AddComponent<Canvas>();
  }
  void TearDown() override {
    World::Main().Clear();
    EventSystem::Main().Reset();
  }

  void Step(int frames = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) World::Main().Step(dt);
  }

 public:
  // A child with a rectangle: anchor preset, anchored position and size.
  static Node* Box(Node* parent, std::string name, AnchorPreset anchor, Vector2 at, Vector2 size) {
    Node* node = parent->AddChild(std::move(name));
    RectTransform* rect = RectOf(node);
    rect->anchor = anchor;
    rect->at = at;
    rect->size = size;
    return node;
  }

  // Window-pixel rectangle of a node's corners (axis-aligned): left, top, right, bottom.
  static glm::vec4 ScreenBox(Node* node) {
    RectTransform* rect = RectOf(node);
    const UiRect r = rect->Rect();
    const Affine2 t = rect->ToScreen();
    const glm::vec2 a = t.Apply(r.min), b = t.Apply(r.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  static glm::vec2 ScreenCenter(Node* node) {
    const glm::vec4 box = ScreenBox(node);
    return {(box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f};
  }

 protected:
  void Press(glm::vec2 at) { Send(InputKind::PointerDown, at); }
  void Release(glm::vec2 at) { Send(InputKind::PointerUp, at); }
  void Move(glm::vec2 at) { Send(InputKind::PointerMove, at); }
  void Tap(glm::vec2 at) {
    Press(at);
    Release(at);
  }
  void Send(InputKind kind, glm::vec2 at) {
    InputEvent event;
    event.kind = kind;
    event.position = at;
    EventSystem::Main().Handle(event);
  }

  Scene* scene = nullptr;
  Node* canvasNode = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace uitest
