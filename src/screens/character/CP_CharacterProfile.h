// The profile panel of the portfolio: a profile tab of text cells built from the character's profile terms
// (basic information, assessment, service record, medical report and three files) and a voice tab with one
// cell per voice clip; playing a line shows its caption until it ends. While shown, the panel takes the
// portfolio's back button and hides the rest of the portfolio.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class CharacterAudioData;
namespace Data {
class CharacterData;
}
namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
class CP_CharacterPortfolioManager;

// One titled block of text in the profile tab. It keeps no state beyond its two labels.
class CP_CharacterProfileCell : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> TitleTmp, ContentTmp;
  void CharacterProfileCellSetup(const std::string& title, const std::string& content);
  DESCRIBE(CP_CharacterProfileCell, engine::Component, TitleTmp, ContentTmp)
};

// One row of the voice tab. It plays no sound itself: it reports the press to the panel, which
// starts the clip and switches the row's state through SetPlaying and PlayEnd.
class CP_CharacterVOCell : public engine::Component {
 public:
  using CharacterVO = Ulmar::Korvex::PlayfabConstants::CharacterVO;
  // Together with subIndex this tells the panel which clip and caption belong to the cell.
  // subIndex counts the chitchat lines and is 0 for the other kinds.
  CharacterVO charVO = CharacterVO::join;
  int subIndex = 0;
  engine::Ref<engine::ui::Label> VOName;
  engine::Ref<engine::ui::Button> PlayBtn;
  engine::Ref<engine::ui::Label> playBtnIcon;
  // Texts for playBtnIcon, not images. Both are private-use characters, so the label's font has to
  // supply their glyphs.
  std::string PlaySprite = "\ue037", PauseSprite = "\ue034";
  // Run by PlayEnd with this cell as argument; may be empty.
  std::function<void(CP_CharacterVOCell*)> endAction;

  std::string VOID() const;
  void VOCellSetup(CharacterVO voEnum, int index, std::function<void(CP_CharacterVOCell*)> onBtnClick,
                   std::function<void(CP_CharacterVOCell*)> onVoEnd);
  void SetPlaying(bool playing);
  bool Playing() const { return playing_; }
  void PlayEnd();
  DESCRIBE(CP_CharacterVOCell, engine::Component, VOName, PlayBtn, playBtnIcon, PlaySprite, PauseSprite)

 private:
  bool playing_ = false;
};

class CP_CharacterProfile : public engine::Component {
 public:
  using CharacterVO = Ulmar::Korvex::PlayfabConstants::CharacterVO;
  enum class ProfileTag { profile = 0, VO = 1 };

  engine::Ref<engine::Node> characterProfileTagGroup;
  engine::Ref<engine::ui::Button> characterProfileTag, characterVOTag;
  engine::Ref<engine::Node> characterProfileContent, profileCellContainer;
  // Looked up by name when a cell is made, and the prefab must carry a CP_CharacterProfileCell;
  // the voice prefab needs a CP_CharacterVOCell in the same way.
  std::string profileCellPrefab = "views/character/ProfileCell";
  engine::Ref<engine::Node> characterVOContent, voCellContainer;
  std::string voCellPrefab = "views/character/VoiceCell";
  engine::Ref<engine::Node> VOLogObj;
  engine::Ref<engine::ui::Label> voLogTmp;
  // curVoID is the VOID() of the line started last and keeps its value after the line ends.
  // curCharId is the lower-case id for text terms, characterVOId the unchanged id for audio.
  std::string curVoID, curCharId, characterVOId;
  // Clips of the current character by GetVOKey, not by VOID(). The map shares ownership of the
  // clips, until the next set-up clears it.
  std::map<std::string, std::shared_ptr<const engine::AudioClip>> VoDict;
  engine::Ref<CP_CharacterPortfolioManager> charPortfoiloManager;
  // The delayed call that ends the current line. It is empty before the first play and may hold a
  // finished call afterwards, so test IsComplete as well as the handle.
  engine::TweenHandle playVOTween;

  void CharacterProfileSetup(std::shared_ptr<Data::CharacterData> charData);
  void SwitchPage(ProfileTag tag);
  void DisableAll();
  void OnVOPlay(CP_CharacterVOCell* voCell);
  void OnVOEnd(CP_CharacterVOCell* cell);
  static std::string GetVOKey(CharacterVO voEnum, int index);
  const std::vector<engine::Ref<CP_CharacterProfileCell>>& ProfileCells() const { return profileCells_; }
  const std::vector<engine::Ref<CP_CharacterVOCell>>& VoiceCells() const { return voiceCells_; }
  bool LinePlaying() const { return playVOTween && !playVOTween->IsComplete(); }

  DESCRIBE(CP_CharacterProfile, engine::Component, characterProfileTagGroup, characterProfileTag, characterVOTag,
           characterProfileContent, profileCellContainer, profileCellPrefab, characterVOContent, voCellContainer,
           voCellPrefab, VOLogObj, voLogTmp)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BuildProfileTab();
  void AddProfileCell(const std::string& title, const std::string& content);
  bool AddKeyedCell(const std::string& suffix, const std::string& titleKey, const std::vector<const char*>& keys,
                    const std::string& lengthError);
  // Both arguments are taken by value, because the coroutine goes on after the caller has
  // returned. The number is compared with generation_ after the load: if set-up 2 starts while
  // set-up 1 is loading, 1 finds 2 there and adds no cells.
  engine::Task<void> BuildVoiceTab(std::string characterId, int generation);
  void AddVoiceCell(CharacterVO kind, int index, std::shared_ptr<const engine::AudioClip> clip);

  std::vector<engine::Ref<CP_CharacterProfileCell>> profileCells_;
  std::vector<engine::Ref<CP_CharacterVOCell>> voiceCells_;
  // Raised by one for each voice fill that starts; the latest number marks the fill allowed to add
  // cells.
  int generation_ = 0;
};
