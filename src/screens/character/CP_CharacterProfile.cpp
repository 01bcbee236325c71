/*
 * Fills the profile panel for one character and runs playback of its voice lines.
 * CharacterProfileSetup throws away the previous character's cells, builds the text cells at once
 * and starts BuildVoiceTab, which adds the voice cells when the audio data has loaded. A press on
 * a voice cell goes through its callback to OnVOPlay, which looks the clip up in VoDict, starts it
 * and sets a delayed call of the clip's length; that call leads back through PlayEnd to OnVOEnd,
 * which hides the caption. CharacterProfileSetup has to run first, since curCharId, VoDict and the
 * portfolio manager reference are filled there.
 */
#include "screens/character/CP_CharacterProfile.h"

#include <algorithm>
#include <cstdio>

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "core/character/CharacterData.h"
#include "core/static_data/CharacterAudioData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "screens/character/CharacterPortfolio.h"
#include "screens/character/PortfolioWidgets.h"
#include "views/localization/LocalizationUtils.h"

using CharacterVO = Ulmar::Korvex::PlayfabConstants::CharacterVO;

namespace {

// These strings take part in lookups: they form localization terms, VoDict keys and caption terms,
// so changing one means changing the matching localization terms too.
std::string KindName(CharacterVO kind) {
  switch (kind) {
    case CharacterVO::join:
      return "join";
    case CharacterVO::lobbySecretary:
      return "lobbySecretary";
    case CharacterVO::chitchat:
      return "chitchat";
    case CharacterVO::chitchatTitan:
      return "chitchatTitan";
    case CharacterVO::joinTeam:
      return "joinTeam";
    case CharacterVO::victory:
      return "victory";
    case CharacterVO::retreat:
      return "retreat";
    case CharacterVO::soulSkill:
      return "soulSkill";
  }
  // Reached for a value outside the listed kinds, which is then treated as the join line.
  return "join";
}

// Takes its argument by value and changes that copy, so the caller's string stays as it was. The
// cast to unsigned char is needed because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// ---- Cells ---------------------------------------------------------------------------------------------------

void CP_CharacterProfileCell::CharacterProfileCellSetup(const std::string& title, const std::string& content) {
  // The title gets a coloured bar in front through rich-text markup, so the label has to interpret
  // such tags. Either label may be unset and is then skipped.
  if (TitleTmp) TitleTmp->SetText("<color=#FF5608>|</color>" + title);
  if (ContentTmp) ContentTmp->SetText(content);
}

// Identifies a cell within the panel for the "same cell pressed again" test. The index follows
// with no separator and for every kind: the third chitchat cell gives "chitchat2" and the join
// cell "join0". GetVOKey gives "chitchat_2" and "join" for the same cells, so the two forms can't
// be exchanged.
std::string CP_CharacterVOCell::VOID() const {
  return KindName(charVO) + std::to_string(subIndex);
}

// Binds a fresh cell to one voice line. The kind and index are stored before the button is wired,
// because the click handler passes the cell itself and the panel reads both from it.
void CP_CharacterVOCell::VOCellSetup(CharacterVO voEnum, int index, std::function<void(CP_CharacterVOCell*)> onBtnClick,
                                     std::function<void(CP_CharacterVOCell*)> onVoEnd) {
  charVO = voEnum;
  subIndex = index;
  endAction = std::move(onVoEnd);
  if (PlayBtn) {
    PlayBtn->clicked.Add(this, [this, onBtnClick] {
      if (onBtnClick) onBtnClick(this);
    });
  }
  std::string name = LocalizationUtils::GetCharacterVO(KindName(voEnum));
  // A missing term shows the raw kind name with a marker, so the gap can be seen on screen. For a
  // chitchat the index is still appended after it: index 1 gives "chitchat(I2locNotFind)1".
  if (name.empty()) name = KindName(voEnum) + "(I2locNotFind)";
  // Chitchat is the one kind with several lines, and all of them share one term; the number tells
  // their cells apart.
  if (voEnum == CharacterVO::chitchat) name += std::to_string(index);
  if (VOName) VOName->SetText(name);
  // Gives the button its idle icon, which nothing else sets before the first play.
  SetPlaying(false);
}

void CP_CharacterVOCell::SetPlaying(bool playing) {
  playing_ = playing;
  if (playBtnIcon) playBtnIcon->SetText(playing ? PauseSprite : PlaySprite);
}

// Called when the line's time is up. The cell returns to its idle state before endAction runs, so
// the panel's handler already sees Playing() as false.
void CP_CharacterVOCell::PlayEnd() {
  SetPlaying(false);
  if (endAction) endAction(this);
}

// ---- The panel ---------------------------------------------------------------------------------------------------

std::string CP_CharacterProfile::GetVOKey(CharacterVO voEnum, int index) {
  // A chitchat needs its index in the key because several clips share the kind; the other kinds
  // have one clip and ignore the index. Chitchat at index 2 gives "chitchat_2", victory gives
  // "victory" for any index.
  if (voEnum == CharacterVO::chitchat) return KindName(voEnum) + "_" + std::to_string(index);
  return KindName(voEnum);
}

// Can be called again on the same panel for another character. The old cells' nodes are destroyed
// before the lists are cleared, because the lists are what the panel finds them by. A null
// charData ends the call with both lists empty.
void CP_CharacterProfile::CharacterProfileSetup(std::shared_ptr<Data::CharacterData> charData) {
  for (auto& cell : profileCells_) {
    if (cell) cell->GetNode()->Destroy();
  }
  for (auto& cell : voiceCells_) {
    if (cell) cell->GetNode()->Destroy();
  }
  profileCells_.clear();
  voiceCells_.clear();
  VoDict.clear();
  charPortfoiloManager = CP_CharacterPortfolioManager::instance;
  if (!charPortfoiloManager) DebugUtils::LogError("CP_CharacterPortfolioManager is null");
  if (!charData) return;
  // Profile and caption terms begin with the lower-case id, so "Char_47" becomes "char_47". The
  // audio request uses the id in its own spelling instead.
  curCharId = Lower(charData->staticID());
  BuildProfileTab();
  (void)BuildVoiceTab(charData->staticID(), ++generation_);
  if (characterProfileTag) characterProfileTag->clicked.Add(this, [this] { SwitchPage(ProfileTag::profile); });
  if (characterVOTag) characterVOTag->clicked.Add(this, [this] { SwitchPage(ProfileTag::VO); });
  // The profile tab button's click, run from here: the profile tab is shown.
  if (characterProfileTag) {
    // Both the button's onClick event and its clicked signal are fired, so handlers on either one
    // run. The SwitchPage handler was added just above and must be in place by now.
    characterProfileTag->onClick.Invoke();
    characterProfileTag->clicked.Raise();
  }
}

// Makes one text cell and files it in profileCells_, through which the next set-up destroys it.
// Without the prefab or the container nothing is added.
void CP_CharacterProfile::AddProfileCell(const std::string& title, const std::string& content) {
  const auto prototype = engine::Template::Find(profileCellPrefab);
  if (!prototype || !profileCellContainer) return;
  engine::Node* node = prototype->Instantiate(profileCellContainer.Get());
  auto* cell = node->GetComponent<CP_CharacterProfileCell>();
  if (!cell) return;
  cell->CharacterProfileCellSetup(title, content);
  profileCells_.push_back(cell);
}

// Builds one cell from a single term that packs several values, separated by '|', in the order of
// keys. The number of parts must equal the number of keys, otherwise the error is logged, no cell
// is made and the result is false. With keys Name and Gender, a text "A|B" gives two lines, "<Name
// label> : A" and "<Gender label> : B", the values in white.
bool CP_CharacterProfile::AddKeyedCell(const std::string& suffix, const std::string& titleKey,
                                       const std::vector<const char*>& keys, const std::string& lengthError) {
  const std::string text = LocalizationUtils::GetCharacterProfile(curCharId + suffix);
  const auto parts = engine::Split(text, '|');
  if (parts.size() != keys.size()) {
    engine::Log::Info(lengthError);
    return false;
  }
  std::string content;
  for (size_t i = 0; i < keys.size(); ++i) {
    content +=
        LocalizationUtils::GetCharacterProfile(keys[i]) + " : <color=white>" + std::string(parts[i]) + "</color>\n";
  }
  AddProfileCell(LocalizationUtils::GetCharacterProfile(titleKey), content);
  return true;
}

void CP_CharacterProfile::BuildProfileTab() {
  // Fetched here for the error message alone; AddKeyedCell looks the same term up again for the
  // cell.
  const std::string basicInfo = LocalizationUtils::GetCharacterProfile(curCharId + "_basicInfo");
  AddKeyedCell("_basicInfo", "basicInfo",
               {"Name", "CodeName", "Gender", "BattleExperience", "PlaceOfBirth", "Race", "Height", "Birthday"},
               "<color=red>Error</color> basicInfos " + basicInfo + " length is not 8");
  AddKeyedCell("_CPExam", "CPExam",
               {"PhysicalCapability", "MagicalCapability", "PhysiologicalTolerance", "TacticalPlanning", "BattleSkills",
                "Overall"},
               "<color=red>Error</color> CPExam length is not 6");
  // These five are plain text shown as one block, so there are no parts to count. The array order
  // is the order of the cells below the two keyed ones.
  const std::pair<const char*, const char*> files[] = {{"MilitaryHistory", "_MilitaryHistory"},
                                                       {"BodyCheckingReport", "_BodyCheckingReport"},
                                                       {"File1", "_File1"},
                                                       {"File2", "_File2"},
                                                       {"File3", "_File3"}};
  for (const auto& [title, suffix] : files) {
    AddProfileCell(LocalizationUtils::GetCharacterProfile(title),
                   LocalizationUtils::GetCharacterProfile(curCharId + suffix));
  }
}

engine::Task<void> CP_CharacterProfile::BuildVoiceTab(std::string characterId, int generation) {
  // Kept in the spelling used for the request, because OnDestroy releases the audio by the same
  // id.
  characterVOId = characterId;
  std::shared_ptr<const CharacterAudioData> voices;
  if (auto* assets = AssetManager::Instance()) voices = co_await assets->GetCharacterAudio(characterId, "0");
  // A newer character's set-up has started meanwhile: its own fill wins.
  if (generation != generation_) co_return;
  // Also the path taken when there is no asset manager, since voices then stays null.
  if (!voices) {
    DebugUtils::LogError("VoData do not exist");
    co_return;
  }
  // The array order is the order of the cells in the tab, with the chitchats after them. A
  // character need not have all of these lines: a null clip gets no cell.
  const std::pair<CharacterVO, std::shared_ptr<const engine::AudioClip>> singles[] = {
      {CharacterVO::join, voices->joinKv},
      {CharacterVO::lobbySecretary, voices->lobbySecretary},
      {CharacterVO::chitchatTitan, voices->chitchatTitan},
      {CharacterVO::joinTeam, voices->joinTeam},
      {CharacterVO::victory, voices->victory},
      {CharacterVO::retreat, voices->retreat},
      {CharacterVO::soulSkill, voices->soulSkill}};
  for (const auto& [kind, clip] : singles) {
    if (clip) AddVoiceCell(kind, 0, clip);
  }
  for (size_t i = 0; i < voices->chitchat.size(); ++i) {
    // The position in the list becomes the cell's index and so part of its key and caption term;
    // the third clip is "chitchat_2". Reordering the clips would pair them with other captions.
    AddVoiceCell(CharacterVO::chitchat, static_cast<int>(i), voices->chitchat[i]);
  }
}

void CP_CharacterProfile::AddVoiceCell(CharacterVO kind, int index, std::shared_ptr<const engine::AudioClip> clip) {
  const auto prototype = engine::Template::Find(voCellPrefab);
  if (!prototype || !voCellContainer) return;
  engine::Node* node = prototype->Instantiate(voCellContainer.Get());
  auto* cell = node->GetComponent<CP_CharacterVOCell>();
  if (!cell) return;
  cell->VOCellSetup(
      kind, index, [this](CP_CharacterVOCell* played) { OnVOPlay(played); },
      [this](CP_CharacterVOCell* ended) { OnVOEnd(ended); });
  // Filed under the same key that OnVOPlay builds from the cell's kind and index. try_emplace
  // keeps the first clip if a key comes twice.
  VoDict.try_emplace(GetVOKey(kind, index), std::move(clip));
  voiceCells_.push_back(cell);
}

// Both pages are hidden first, so at most the chosen one is visible afterwards.
void CP_CharacterProfile::SwitchPage(ProfileTag tag) {
  DisableAll();
  if (tag == ProfileTag::VO && characterVOContent) characterVOContent->SetActive(true);
  if (tag == ProfileTag::profile && characterProfileContent) characterProfileContent->SetActive(true);
}

void CP_CharacterProfile::DisableAll() {
  if (characterProfileContent) characterProfileContent->SetActive(false);
  if (characterVOContent) characterVOContent->SetActive(false);
}

// Starts the pressed cell's line, or ends it when that same line is still running. One line runs
// at a time: a running one is finished before curVoID and the caption change, because its end
// handler hides the caption and would otherwise hide the new line's.
void CP_CharacterProfile::OnVOPlay(CP_CharacterVOCell* voCell) {
  if (!voCell) return;
  if (playVOTween && !playVOTween->IsComplete() && playVOTween->IsActive()) {
    auto playing = playVOTween;
    // The handle is emptied before Complete, so code that runs during completion finds no line in
    // progress.
    playVOTween.reset();
    playing->Complete();
    // curVoID still names the line just ended. If it is the pressed cell's own, the press meant
    // stop and nothing new starts.
    if (voCell->VOID() == curVoID) return;
  }
  curVoID = voCell->VOID();
  const std::string key = GetVOKey(voCell->charVO, voCell->subIndex);
  auto found = VoDict.find(key);
  if (found != VoDict.end() && found->second) {
    engine::AudioSource* source = nullptr;
    if (auto* sound = SoundManager::Instance()) source = sound->PlayVO(found->second, 0);
    // The delayed call tests both references when it runs, because a new set-up can destroy the
    // cell while its line is playing, and source stays null without a sound manager.
    engine::Ref<engine::AudioSource> kept(source);
    engine::Ref<CP_CharacterVOCell> cell(voCell);
    voCell->SetPlaying(true);
    playVOTween = engine::Tweens::DelayedCall(
        this, found->second->Length(),
        [cell, kept] {
          if (cell) cell->PlayEnd();
          if (kept) kept->Stop();
        },
        true);
  } else {
    DebugUtils::Log("<color=red>Error</color> can not find " + key);
  }
  // The caption term is the character id plus the same kind-and-index form as the key, for example
  // "char_47_victory" or "char_47_chitchat_2".
  std::string caption = curCharId + "_" + KindName(voCell->charVO);
  if (voCell->charVO == CharacterVO::chitchat) caption += "_" + std::to_string(voCell->subIndex);
  if (voLogTmp) voLogTmp->SetText(LocalizationUtils::GetCharacterVO(caption));
  if (VOLogObj) VOLogObj->SetActive(true);
}

void CP_CharacterProfile::OnVOEnd(CP_CharacterVOCell*) {
  if (VOLogObj) VOLogObj->SetActive(false);
}

// Hides a caption left open from an earlier showing. The manager reference is set by
// CharacterProfileSetup, so before the first set-up the portfolio is not told.
void CP_CharacterProfile::OnEnable() {
  if (VOLogObj) VOLogObj->SetActive(false);
  if (characterProfileTagGroup) characterProfileTagGroup->SetActive(true);
  if (charPortfoiloManager) charPortfoiloManager->OnCharacterProfileEnable();
}

void CP_CharacterProfile::OnDisable() {
  if (characterProfileTagGroup) characterProfileTagGroup->SetActive(false);
  if (charPortfoiloManager) charPortfoiloManager->OnCharacterProfileDisable();
}

void CP_CharacterProfile::OnDestroy() {
  // Names the asset by the same pair, id and "0", that BuildVoiceTab passed when requesting it.
  if (auto* assets = AssetManager::Instance()) assets->ReleaseCharacterAudioAsset(characterVOId, "0");
}

DEFINE_DESCRIPTION(CP_CharacterProfileCell)
DEFINE_DESCRIPTION(CP_CharacterVOCell)
DEFINE_DESCRIPTION(CP_CharacterProfile)
