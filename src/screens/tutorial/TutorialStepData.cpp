/*
 * Loads a tutorial's step table from JSON text in the built-in content and finds single steps in
 * it by number.
 */
#include "screens/tutorial/TutorialStepData.h"

#include <exception>

#include "platform/assets/Assets.h"
#include "platform/reflect/Json.h"
#include "rules/general/DebugUtils.h"

namespace {
// The built-in resources of the step tables in the content.
constexpr const char* kContentFolder = "tutorial/steps/";
}  // namespace

std::shared_ptr<const TutorialStepData> TutorialStepData::Load(const std::string& tutorialId) {
  const auto text = engine::Assets::Main().Read(kContentFolder + tutorialId);
  if (!text) return nullptr;
  // ReadJson fills the table in place and can throw halfway; the catch drops the half-filled
  // object, so a caller gets a whole table or null.
  try {
    auto data = std::make_shared<TutorialStepData>();
    engine::ReadJson(*data, *text);
    return data;
  } catch (const std::exception& failure) {
    DebugUtils::LogError(std::string(kResourceFolder) + tutorialId + ": " + failure.what());
    return nullptr;
  }
}

const TutorialStep* TutorialStepData::Step(int32_t step) const {
  return tutorialDataDict.Find(step);
}

DEFINE_DESCRIPTION(ImageFrameData)
DEFINE_DESCRIPTION(TutorialStep)
DEFINE_DESCRIPTION(TutorialStepData)
