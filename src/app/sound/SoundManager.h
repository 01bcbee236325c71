// The one audio manager: a looping music channel with fades, pools of one-shot tracks for effects and voices,
// named effects from the default sound set, channel volumes applied to the mixer through a volume curve, the
// battle effects' pitch that follows the game speed, and the saved volumes and switches. Screens play the
// standard interface sounds themselves through the PlayDefault... operations: buttons play none.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/reflect/Describe.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "rules/presentation/SharedAssets.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;

class SoundManager : public engine::Component {
 public:
  struct InGameBGM {
    std::string name;
    AudioClipPtr audio;
    float volume = 1;
    bool isLoop = true;
  };
  // A skill animation's sound.
  struct AnimGroupAndName {
    std::string animName;
    AudioClipPtr audioClip;
    float clipStartTime = 0;
  };

  // Mixer groups of the routings.
  static constexpr const char* kMusicGroup = "Music";
  static constexpr const char* kEffectsGroup = "Effects";
  static constexpr const char* kBattleGroup = "BattleEffects";
  static constexpr const char* kBattleBendGroup = "BattleEffectsBend";
  static constexpr const char* kVoiceGroup = "Voice";

  std::optional<SFXData> defualtSfxData;
  std::optional<SFXData> sfxData;
  engine::Ref<engine::AudioSource> sfxSource, sfxBattleSource, voSource, bgmSource;
  std::string voStartClip;
  std::vector<engine::Ref<engine::AudioSource>> sfxSourcesList, voSourceList;
  std::map<std::string, AudioClipPtr> sfxDict;
  engine::TweenHandle bgmTween;

  static SoundManager* Instance();
  // A clip at a content address ("sound/ui/Click"); none when there is none.
  static AudioClipPtr LoadClip(const std::string& address);
  // The volume curve: 0..1 to the mixer's decibels.
  static float VolumeCurve(float volume);

  float bgmVol() const { return _bgmVol; }
  void bgmVol(float value);
  float sfxVol() const { return _sfxVol; }
  void sfxVol(float value);
  float voVol() const { return _voVol; }
  void voVol(float value);
  bool enableBGM() const { return _enableBGM; }
  void enableBGM(bool value);
  bool enableSFX() const { return _enableSFX; }
  void enableSFX(bool value);
  bool enableVO() const { return _enableVO; }
  void enableVO(bool value);

  void LoadSoundVol();
  void SaveSoundVol();
  void ResetVolume();
  void PlayBGM(AudioClipPtr clip, bool fading);
  // Music by name ("022" is "sound/music/022").
  void PlayBGM(const std::string& name, bool fading);
  void StopBGM(bool isFadeOut, std::function<void()> onStop = {});
  AudioClipPtr GetCurrentBGM() const;
  std::string CurrentBGMName() const;
  void ReStartBGM();
  engine::Routine PlayerBGMList(std::vector<InGameBGM> audios, bool isFade);
  engine::AudioSource* PlayVO(AudioClipPtr clip, float startTime);
  void PlaySFX(const std::string& sfxName, float startTime = 0, bool isBattle = false);
  void PlaySFX(AudioClipPtr clip, float startTime, bool isBattle);
  void PlaySFX(const AnimGroupAndName* animationSet);
  void SetPitch(float speed);
  void CreateSFXDict(const std::optional<SFXData>& newSfxData);
  void ReleaseResource();

  void PlayDefaultClick() { PlayDefault(&SFXData::DefaultClick); }
  void PlayDefaultFancyClick() { PlayDefault(&SFXData::FancyClick); }
  void PlayDefaultBackClick() { PlayDefault(&SFXData::BackClick); }
  void PlayDefaultClickItem() { PlayDefault(&SFXData::ClickItem); }
  void PlayDefaultClickCharacter() { PlayDefault(&SFXData::ClickCharacter); }
  void PlayDefaultConfirmClick() { PlayDefault(&SFXData::ConfirmClick); }
  void PlayDefaultScrollView() { PlayDefault(&SFXData::ScrollView); }
  void PlayDefaultTick() { PlayDefault(&SFXData::Tick); }
  void PlayDefaultChangePage() { PlayDefault(&SFXData::DefaultChangePage_S); }
  void PlayDefaultChangePageLarge() { PlayDefault(&SFXData::DefaultChangePage_L); }
  void PlayDefaultFancyChangePage() { PlayDefault(&SFXData::FancyChangePage); }
  void PlayDefaultBreakThroughClick() { PlayDefault(&SFXData::BreakThroughClick); }
  void PlayDefaultBreakThroughSuccessful() { PlayDefault(&SFXData::BreakThroughSuccessful); }
  void PlayDefaultStar() { PlayDefault(&SFXData::Star); }
  void PlayDefaultBlock() { PlayDefault(&SFXData::Block); }

  // The mixer that receives the exposed parameters, and the curve from a volume 0..1 to a parameter value.
  engine::AudioMixer* mainMixer = &engine::AudioMixer::Main();
  std::function<float(float)> soundVolumeCurve = &SoundManager::VolumeCurve;
  // Not used.
  float _audioSourceVol = 1;

  DESCRIBE(SoundManager, engine::Component, defualtSfxData, sfxSource, sfxBattleSource, voSource, bgmSource,
           voStartClip)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayDefault(std::string SFXData::* field);
  void ApplyVolumes();
  engine::AudioSource* FreeTrack(std::vector<engine::Ref<engine::AudioSource>>& pool, const char* name,
                                 const std::string& group);
  float _bgmVol = 0.5f, _sfxVol = 0.5f, _voVol = 0.5f;
  bool _enableBGM = true, _enableSFX = true, _enableVO = true;
  std::string bgmName_;
  bool awoken_ = false;
};

// Plays its own clip as an interface effect when its object becomes active (and on PlaySFXSound).
class SoundManagerPlaySfx : public engine::Component {
 public:
  std::string audioClip;  // content address
  bool isPlayOnEnable = true;
  void PlaySFXSound();
  DESCRIBE(SoundManagerPlaySfx, engine::Component, audioClip, isPlayOnEnable)
  OPERATIONS(SoundManagerPlaySfx, PlaySFXSound)

 protected:
  void OnEnable() override;
};

// Plays a named effect of the sound set; screens bind it to controls.
class PlaySfxFromDefault : public engine::Component {
 public:
  std::string _defaultSfxName;
  void PlaySFXSound();
  void PlaySFXSound(const std::string& sfxName);
  void PlayDefaultClick();
  DESCRIBE(PlaySfxFromDefault, engine::Component, _defaultSfxName)
  OPERATIONS(PlaySfxFromDefault, PlayDefaultClick)
};

// Starts its own audio source at an offset each time its object becomes active.
class SFXSoundDelayTest : public engine::Component {
 public:
  float delayTime = 0;
  engine::Ref<engine::AudioSource> audioSource;
  DESCRIBE(SFXSoundDelayTest, engine::Component, delayTime, audioSource)

 protected:
  void OnEnable() override;
};
