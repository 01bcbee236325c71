#include "app/sound/SoundManager.h"

#include <cmath>

#include "app/saves/GameSetting.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "rules/general/DebugUtils.h"

namespace {
SoundManager* storedSound = nullptr;

engine::SettingsStore& Settings() {
  return engine::SettingsStore::Shared();
}

// The mixer of the routings and the parameters this manager drives.
void PrepareMixer() {
  engine::AudioMixer& mixer = engine::AudioMixer::Main();
  using Property = engine::AudioMixer::Property;
  if (!mixer.HasGroup(SoundManager::kBattleGroup)) mixer.AddGroup(SoundManager::kBattleGroup);
  if (!mixer.HasGroup(SoundManager::kBattleBendGroup)) {
    mixer.AddGroup(SoundManager::kBattleBendGroup, SoundManager::kBattleGroup);
  }
  mixer.Expose("bgmVol", SoundManager::kMusicGroup, Property::Volume);
  mixer.Expose("sfxVol", SoundManager::kEffectsGroup, Property::Volume);
  mixer.Expose("sfxBattleVol", SoundManager::kBattleGroup, Property::Volume);
  mixer.Expose("voVol", SoundManager::kVoiceGroup, Property::Volume);
  mixer.Expose("sfxBattlePitch", SoundManager::kBattleGroup, Property::Pitch);
  mixer.Expose("sfxBattlePitchBend", SoundManager::kBattleGroup, Property::PitchShift);
  mixer.Expose("sfxBattlePitchBendTwo", SoundManager::kBattleBendGroup, Property::PitchShift);
}
}  // namespace

SoundManager* SoundManager::Instance() {
  if (storedSound && !storedSound->IsDestroyed()) return storedSound;
  storedSound = engine::FindFirstComponent<SoundManager>();
  return storedSound;
}

AudioClipPtr SoundManager::LoadClip(const std::string& address) {
  if (address.empty() || !engine::Assets::Main().Find(address)) return nullptr;
  auto bytes = engine::Assets::Main().Read(address);
  if (!bytes) return nullptr;
  try {
    return engine::AudioClip::FromWav(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), address);
  } catch (const std::exception& error) {
    engine::Log::Warning("the sound " + address + " cannot be read: " + error.what());
    return nullptr;
  }
}

float SoundManager::VolumeCurve(float volume) {
  if (volume <= 0.0001f) return -80.0f;
  return 20.0f * std::log10(std::min(volume, 1.0f));
}

void SoundManager::Awake() {
  awoken_ = true;
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
  PrepareMixer();
  if (bgmSource) bgmSource->volume = 0.8f;
  sfxSourcesList.reserve(8);
  voSourceList.reserve(8);
  sfxDict.clear();
  if (defualtSfxData) {
    for (const SFXItem& item : defualtSfxData->SFXs) {
      if (sfxDict.contains(item.SFXName)) {
        engine::Log::Error("the sound set names " + item.SFXName + " twice");
        break;
      }
      sfxDict.emplace(item.SFXName, LoadClip(item.SFXFile));
    }
  }
}

void SoundManager::Start() {
  LoadSoundVol();
}

// Going (a restart takes every manager down), it takes every running tween with it, its own and every other.
void SoundManager::OnDestroy() {
  if (storedSound == this) storedSound = nullptr;
  if (awoken_) engine::Tweens::KillAll();
}

void SoundManager::ApplyVolumes() {
  mainMixer->SetFloat("bgmVol", soundVolumeCurve(_bgmVol));
  mainMixer->SetFloat("sfxVol", soundVolumeCurve(_sfxVol));
  mainMixer->SetFloat("sfxBattleVol", soundVolumeCurve(_sfxVol));
  mainMixer->SetFloat("voVol", soundVolumeCurve(_voVol));
}

void SoundManager::bgmVol(float value) {
  _bgmVol = value;
  mainMixer->SetFloat("bgmVol", soundVolumeCurve(value));
}

void SoundManager::sfxVol(float value) {
  _sfxVol = value;
  mainMixer->SetFloat("sfxVol", soundVolumeCurve(value));
  mainMixer->SetFloat("sfxBattleVol", soundVolumeCurve(value));
}

void SoundManager::voVol(float value) {
  _voVol = value;
  mainMixer->SetFloat("voVol", soundVolumeCurve(value));
}

void SoundManager::enableBGM(bool value) {
  _enableBGM = value;
  Settings().SetInt(GameSettingKey(GameSetting::enableBgm), value ? 1 : 0);
}

void SoundManager::enableSFX(bool value) {
  _enableSFX = value;
  Settings().SetInt(GameSettingKey(GameSetting::enableSfx), value ? 1 : 0);
}

void SoundManager::enableVO(bool value) {
  _enableVO = value;
  Settings().SetInt(GameSettingKey(GameSetting::enableVo), value ? 1 : 0);
}

void SoundManager::LoadSoundVol() {
  _bgmVol = Settings().GetFloat(GameSettingKey(GameSetting::bgmVol), 0.5f);
  _sfxVol = Settings().GetFloat(GameSettingKey(GameSetting::sfxVol), 0.5f);
  _voVol = Settings().GetFloat(GameSettingKey(GameSetting::voVol), 0.5f);
  _enableBGM = Settings().GetInt(GameSettingKey(GameSetting::enableBgm), 1) == 1;
  _enableSFX = Settings().GetInt(GameSettingKey(GameSetting::enableSfx), 1) == 1;
  _enableVO = Settings().GetInt(GameSettingKey(GameSetting::enableVo), 1) == 1;
  ApplyVolumes();
}

void SoundManager::SaveSoundVol() {
  Settings().SetFloat(GameSettingKey(GameSetting::bgmVol), _bgmVol);
  Settings().SetFloat(GameSettingKey(GameSetting::sfxVol), _sfxVol);
  Settings().SetFloat(GameSettingKey(GameSetting::voVol), _voVol);
}

void SoundManager::ResetVolume() {
  bgmVol(0.5f);
  sfxVol(0.5f);
  voVol(0.5f);
  enableBGM(true);
  enableSFX(true);
  enableVO(true);
}

void SoundManager::PlayBGM(const std::string& name, bool fading) {
  if (name.empty() || name == bgmName_) return;
  AudioClipPtr clip = LoadClip("sound/music/" + name);
  if (!clip) {
    DebugUtils::Log("no music " + name, "SoundManager");
    return;
  }
  bgmName_ = name;
  PlayBGM(clip, fading);
}

void SoundManager::PlayBGM(AudioClipPtr clip, bool fading) {
  if (!clip || !bgmSource || bgmSource->SharedClip() == clip) return;
  engine::Ref<engine::AudioSource> channel = bgmSource;
  if (fading) {
    if (bgmTween) bgmTween->Kill();
    bgmTween = bgmSource->FadeVolume(0, 1);
    bgmTween->OnComplete([this, channel, clip] {
      if (!channel) return;
      channel->Stop();
      channel->SetClip(clip);
      bgmTween = channel->FadeVolume(1, 1);
      channel->Play();
    });
  } else {
    bgmSource->Stop();
    bgmSource->SetClip(clip);
    bgmSource->Play();
  }
  bgmSource->loop = true;
}

void SoundManager::StopBGM(bool isFadeOut, std::function<void()> onStop) {
  auto call = [onStop] {
    if (onStop) onStop();
  };
  if (!bgmSource || !bgmSource->IsPlaying()) return call();
  engine::Ref<engine::AudioSource> channel = bgmSource;
  if (!isFadeOut) {
    bgmSource->Stop();
    bgmSource->SetClip(nullptr);
    bgmName_.clear();
    return call();
  }
  if (bgmTween) bgmTween->Kill();
  bgmTween = bgmSource->FadeVolume(0, 2);
  bgmTween->OnComplete([this, channel, call] {
    if (channel) {
      channel->Stop();
      channel->SetClip(nullptr);
    }
    bgmName_.clear();
    call();
  });
}

AudioClipPtr SoundManager::GetCurrentBGM() const {
  return bgmSource ? bgmSource->SharedClip() : nullptr;
}

std::string SoundManager::CurrentBGMName() const {
  return bgmName_;
}

void SoundManager::ReStartBGM() {
  for (auto& track : sfxSourcesList) {
    if (track) track->SetTime(0);
  }
  if (bgmSource) bgmSource->Play();
}

engine::Routine SoundManager::PlayerBGMList(std::vector<InGameBGM> audios, bool isFade) {
  if (!bgmSource || audios.empty()) co_return;
  if (isFade) {
    if (bgmTween) bgmTween->Kill();
    bgmTween = bgmSource->FadeVolume(0, 2.5f);
    co_await engine::Seconds{2.5};
  } else {
    bgmSource->Stop();
  }
  while (!audios.front().audio) co_await engine::NextFrame();
  if (bgmTween) bgmTween->Kill();
  bgmSource->SetClip(audios.front().audio);
  bgmSource->loop = audios.front().isLoop;
  bgmTween = bgmSource->FadeVolume(audios.front().volume, audios.front().audio->Length());
  bgmSource->Play();
  for (size_t i = 1; i < audios.size(); ++i) {
    co_await engine::Seconds{bgmSource->Clip() ? bgmSource->Clip()->Length() : 0.0};
    bgmSource->SetClip(audios[i].audio);
    bgmSource->loop = audios[i].isLoop;
    bgmSource->volume = audios[i].volume;
    bgmSource->Play();
  }
}

engine::AudioSource* SoundManager::FreeTrack(std::vector<engine::Ref<engine::AudioSource>>& pool, const char* name,
                                             const std::string& group) {
  for (auto& track : pool) {
    if (track && !track->IsPlaying()) {
      track->group = group;
      return track.Get();
    }
  }
  engine::Node* child = node().AddChild(name);
  auto* track = child->AddComponent<engine::AudioSource>();
  track->playOnAwake = false;
  track->group = group;
  pool.emplace_back(track);
  return track;
}

engine::AudioSource* SoundManager::PlayVO(AudioClipPtr clip, float startTime) {
  if (!clip) {
    DebugUtils::LogError("There is a null audio clip");
    return nullptr;
  }
  engine::AudioSource* track = FreeTrack(voSourceList, "VOTrack", voSource ? voSource->group : kVoiceGroup);
  if (!voStartClip.empty()) PlaySFX(LoadClip(voStartClip), 0, false);
  track->SetClip(clip);
  if (startTime < 0) {
    track->PlayDelayed(-startTime);
  } else {
    track->SetTime(startTime);
    track->Play();
  }
  return track;
}

void SoundManager::PlaySFX(const std::string& sfxName, float startTime, bool isBattle) {
  auto found = sfxDict.find(sfxName);
  if (found == sfxDict.end()) return;
  PlaySFX(found->second, startTime, isBattle);
}

void SoundManager::PlaySFX(AudioClipPtr clip, float startTime, bool isBattle) {
  if (!clip) {
    DebugUtils::LogError("There is a null audio clip");
    return;
  }
  const std::string group = isBattle ? (sfxBattleSource ? sfxBattleSource->group : std::string(kBattleGroup))
                                     : (sfxSource ? sfxSource->group : std::string(kEffectsGroup));
  engine::AudioSource* track = FreeTrack(sfxSourcesList, "SFXTrack", group);
  track->SetClip(clip);
  track->SetTime(startTime);
  track->Play();
}

void SoundManager::PlaySFX(const AnimGroupAndName* animationSet) {
  if (!animationSet) return;
  if (!animationSet->audioClip) {
    DebugUtils::LogError(animationSet->animName + " audio clip is null");
    return;
  }
  PlaySFX(animationSet->audioClip, animationSet->clipStartTime, true);
}

void SoundManager::SetPitch(float speed) {
  engine::AudioMixer& mixer = *mainMixer;
  mixer.SetFloat("sfxBattlePitch", speed);
  const float bend = 1.24f / speed;
  mixer.SetFloat("sfxBattlePitchBend", bend < 0.62f ? 0.62f : std::min(bend, 1.24f * speed));
  mixer.SetFloat("sfxBattlePitchBendTwo", speed == 4.0f ? 0.62f : 1.24f);
}

void SoundManager::CreateSFXDict(const std::optional<SFXData>& newSfxData) {
  if (!newSfxData) return;
  sfxData = newSfxData;
  for (const SFXItem& item : newSfxData->SFXs) sfxDict[item.SFXName] = LoadClip(item.SFXFile);
}

void SoundManager::ReleaseResource() {
  if (!sfxData) return;
  for (const SFXItem& item : sfxData->SFXs) sfxDict.erase(item.SFXName);
  sfxData.reset();
}

void SoundManager::PlayDefault(std::string SFXData::* field) {
  const SFXData names = defualtSfxData.value_or(SFXData{});
  PlaySFX(names.*field, 0, false);
}

void SoundManagerPlaySfx::OnEnable() {
  if (isPlayOnEnable) PlaySFXSound();
}

void SoundManagerPlaySfx::PlaySFXSound() {
  SoundManager* manager = SoundManager::Instance();
  if (!manager || audioClip.empty()) return;
  manager->PlaySFX(SoundManager::LoadClip(audioClip), 0, false);
}

void PlaySfxFromDefault::PlaySFXSound() {
  PlaySFXSound(_defaultSfxName);
}

void PlaySfxFromDefault::PlaySFXSound(const std::string& sfxName) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySFX(sfxName, 0, false);
}

void PlaySfxFromDefault::PlayDefaultClick() {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayDefaultClick();
}

void SFXSoundDelayTest::OnEnable() {
  if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
  if (!audioSource) return;
  audioSource->SetTime(delayTime);
  audioSource->Play();
}

DEFINE_DESCRIPTION(SoundManager)
DEFINE_DESCRIPTION(SoundManagerPlaySfx)
DEFINE_DESCRIPTION(PlaySfxFromDefault)
DEFINE_DESCRIPTION(SFXSoundDelayTest)
