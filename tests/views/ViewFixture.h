// A main scene with the interface layers, the view controller and the loading overlay, as the game has them,
// and view templates served from memory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "packer/YamlJson.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/Files.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "screens/character/CP_Transition_PopupView_v2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"

namespace viewtest {

using namespace engine;

// Base of the view tests. The engine's services used here are shared by the whole process, so
// SetUp resets them and builds a fresh scene for each test, and TearDown takes out what SetUp
// installed.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::EventSystem::Main().Reset();
    ui::EventSystem::Main().SetInputEnabled(true);
    ui::UiSystem::Main().Attach(nullptr, nullptr);
    ui::UiSystem::Main().SetScreenSize({1920, 1080});
    ViewServices::Main().Reset();
    Template::ForgetAll();
    // Looks in the templates map at each request, so a test can add views after SetUp has run. An
    // address that is not in the map yields no template. The lambda holds this fixture's address,
    // which is why TearDown must replace it.
    Template::SetSource([this](std::string_view address) -> std::optional<std::string> {
      auto found = templates.find(std::string(address));
      if (found == templates.end()) return std::nullopt;
      return found->second;
    });
    // Animator controllers as the content writes them (the packer turns the YAML into this JSON).
    engine::Animator::SetControllerLoader(
        [](const std::string& address) -> std::shared_ptr<const engine::AnimatorController> {
          // The address is a path under the content folder without its extension:
          // "views/anim/LoadingPage" reads content/views/anim/LoadingPage.yaml. A file that cannot
          // be read gives a null controller.
          const auto file = std::filesystem::path(KORVEX_SOURCE_DIR) / "content" / (address + ".yaml");
          const auto text = engine::ReadFile(file);
          if (!text) return nullptr;
          return engine::AnimatorController::Parse(packer::ParseYaml(*text).json.dump());
        });
    scene = World::Main().NewScene("MainScene");
    Node* root = scene->AddRoot("UI");
    root->AddComponent<ui::Canvas>();
    Node* controllerNode = root->AddChild("ViewController");
    controller = controllerNode->AddComponent<ViewController>();
    controller->UIRoot = root;
    // The layers are siblings under the canvas root, each stretched over it.
    controller->viewLayer_T = Layer(root, "ViewLayer");
    controller->staticViewLayer_T = Layer(root, "StaticLayer");
    controller->popupViewLayer_T = Layer(root, "PopUpLayer");
    controller->dialogLayer_T = Layer(root, "DialogLayer");
    controller->topLayer_T = Layer(root, "TopLayer");
    Node* loadingNode = Layer(root, "Loading");
    loading = loadingNode->AddComponent<LoadingLayer>();
    loading->blocker = Layer(loadingNode, "Blocker");
    loading->blocker->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0};
    loading->blocker->SetActive(false);
    loading->littteLoadingObject = Layer(loadingNode, "Spinner");
    loading->littteLoadingObject->SetActive(false);
    loading->loadingPage = Layer(loadingNode, "Page");
    loading->loadingPage->SetActive(false);
    // Loads its controller at once, so the controller loader must be installed before this point.
    loading->animator = Presentation(loading->loadingPage.Get(), "views/anim/LoadingPage");
    loading->loadingShort = Presentation(Layer(loadingNode, "Short"), "views/anim/LoadingShort");
    Node* transition = Layer(loadingNode, "Transition");
    // The view and its animator share one node; Presentation also switches that node off.
    loading->organizationFadeInOutView = transition->AddComponent<CP_Transition_PopupView_v2>();
    loading->organizationFadeInOutView->animator = Presentation(transition, "views/anim/PageTransition");
  }
  void TearDown() override {
    // The world is emptied first, while the controller loader and the template source are still in
    // place for whatever runs as the nodes go.
    World::Main().Clear();
    Lifetime::EndFrame();
    engine::Animator::SetControllerLoader({});
    Template::ForgetAll();
    // The framework makes a new fixture for each test; a source left here would point to a
    // destroyed one.
    Template::SetSource({});
    ViewServices::Main().Reset();
    // Input is switched on again in case the test ended with it off.
    ui::EventSystem::Main().SetInputEnabled(true);
  }

  // An inactive presentation of the overlay with its authored animator.
  static engine::Animator* Presentation(Node* node, const std::string& controller) {
    node->SetActive(false);
    node->AddComponent<ui::CanvasGroup>();
    auto* animator = node->AddComponent<engine::Animator>();
    // Goes through the loader set in SetUp, so this works only between SetUp and TearDown.
    animator->SetController(engine::Animator::LoadController(controller));
    return animator;
  }

  static Node* Layer(Node* parent, const std::string& name) {
    Node* node = parent->AddChild(name);
    ui::RectOf(node)->anchor = ui::AnchorPreset::Stretch;
    return node;
  }

  // Advances the world frame by frame, each frame dt seconds long; a single large step would not
  // give the same frame count to code that waits for frames.
  void Step(int frames = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) World::Main().Step(dt);
  }
  // Rounds to the nearest whole frame at 60 a second: 0.25 gives 15.5, cut to 15. Without the
  // added half, a product that falls just under a whole number would lose a frame.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

  // A template whose root carries one component of `type`.
  void AddView(const std::string& asset, const std::string& type, const std::string& fields = "{}",
               const std::string& children = "{}") {
    // The texts are pasted in unescaped, so fields and children must each be a valid JSON object.
    // Asset "Shop" is stored under "views/Shop", its root node is named "Shop", and adding it
    // again replaces the stored text.
    templates["views/" + asset] = "{\"" + asset + "\": {\"rect\": {\"anchor\": \"stretch\"}, \"components\": {\"" +
                                  type + "\": " + fields + "}, \"children\": " + children + "}}";
  }

  // Keyed by the full address, with the "views/" prefix.
  std::map<std::string, std::string> templates;
  // These pointers own nothing: they are set in SetUp and must not be used after TearDown has
  // cleared the world.
  Scene* scene = nullptr;
  ViewController* controller = nullptr;
  LoadingLayer* loading = nullptr;
};

}  // namespace viewtest
