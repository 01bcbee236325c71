/*
 * Checks audio clips, source playback and the mixer with the sound device disabled, so that a
 * source's time moves by the stepped deltas and can be compared exactly. Clips are built in memory
 * by a small WAV writer or from raw samples. The fixture's clip lasts 0.5 s and a default step 0.1
 * s, and the playback figures come from these two, scaled by the pitch of the source or of its
 * mixer group.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "AnimationTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;

// A WAV file of `frames` frames of one channel at `rate`, `bits` per sample (format 3 for floats).
std::vector<uint8_t> Wav(int frames, int rate, int bits, int format = 1) {
  // Fields go out byte by byte, lowest first, as WAV requires, whatever the byte order of the
  // machine.
  std::vector<uint8_t> bytes;
  const auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const auto put16 = [&](uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  // One channel, so a frame is one sample: 4000 frames of 16 bits make 8000 bytes.
  const uint32_t dataSize = static_cast<uint32_t>(frames * bits / 8);
  bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data header make 36, plus the samples.
  put32(36 + dataSize);
  bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(static_cast<uint16_t>(format));
  put16(1);
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate * bits / 8));
  put16(static_cast<uint16_t>(bits / 8));
  put16(static_cast<uint16_t>(bits));
  bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
  put32(dataSize);
  for (int i = 0; i < frames; ++i) {
    // A square wave between 0.5 and -0.5: even frames are positive and odd ones negative, so a
    // read that is one frame off shows up as a wrong sign.
    const float value = i % 2 == 0 ? 0.5f : -0.5f;
    // Format 3 writes four bytes per sample, so it has to be called with 32 bits to agree with
    // dataSize.
    if (format == 3) {
      uint32_t raw;
      std::memcpy(&raw, &value, 4);
      put32(raw);
    } else if (bits == 16) {
      // Through int16_t first, because converting a negative float straight to an unsigned type is
      // undefined.
      put16(static_cast<uint16_t>(static_cast<int16_t>(value * 32767)));
    } else {
      // 8-bit WAV samples are unsigned with silence at 128, so 0.5 is stored as 191 and reads back
      // as about 0.49.
      bytes.push_back(static_cast<uint8_t>(128 + value * 127));
    }
  }
  return bytes;
}

class AudioTest : public animtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioDevice::Main().Disable();  // as on a machine with no sound device
    // 4000 frames at 8000 a second last 0.5 s, the length the playback tests count on.
    clip = AudioClip::FromWav(Wav(4000, 8000, 16), "beep");
    source = Root("Sound")->AddComponent<AudioSource>();
    source->SetClip(clip);
  }
  std::shared_ptr<AudioClip> clip;
  // Owned by its node in the scene, so it goes when TearDown clears the world.
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, WavFilesGiveLengthAndSamples) {
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_EQ(clip->SampleFrames(), 4000);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->Frequency(), 8000);
  std::vector<float> data(3);
  // The vector's size sets how much is read and the second argument the first frame: frames 1 to
  // 3, beginning with a negative one.
  ASSERT_TRUE(clip->GetData(data, 1));
  EXPECT_NEAR(data[0], -0.5f, 1e-3f);
  EXPECT_NEAR(data[1], 0.5f, 1e-3f);
  for (auto [bits, format] : {std::pair{8, 1}, std::pair{32, 3}}) {
    auto other = AudioClip::FromWav(Wav(800, 8000, bits, format));
    EXPECT_FLOAT_EQ(other->Length(), 0.1f) << bits;
    EXPECT_NEAR(other->Samples()[0] / 32768.0f, 0.5f, 0.01f) << bits;
  }
  std::vector<uint8_t> cut = Wav(4000, 8000, 16);
  cut.resize(cut.size() - 4000);  // a data chunk cut short is read as far as it goes
  // The header still announces 8000 bytes but 4000 are left, and at two bytes a frame that is 2000
  // frames.
  EXPECT_EQ(AudioClip::FromWav(cut)->SampleFrames(), 2000);
  EXPECT_THROW(AudioClip::FromWav(std::vector<uint8_t>{'R', 'I', 'F', 'F'}), engine::AudioError);
  // Well formed apart from its format code 2, so it is the encoding that is refused.
  EXPECT_THROW(AudioClip::FromWav(Wav(10, 8000, 16, 2)), engine::AudioError);
  auto pcm = AudioClip::FromPcm(std::vector<int16_t>(44100 * 2), 2, 44100);
  EXPECT_FLOAT_EQ(pcm->Length(), 1.0f);
  EXPECT_THROW(AudioClip::FromPcm({}, 3, 44100), engine::AudioError);
}

// Where a clip first becomes audible: the first sample of either channel above 1 % of full scale.
TEST_F(AudioTest, TheFirstAudibleMomentSkipsASilentOrNearlySilentLeadIn) {
  // A clip with nothing audible gives 0, the same answer as one that is loud at once.
  EXPECT_FLOAT_EQ(AudioClip::FromPcm(std::vector<int16_t>(2000, 0), 2, 44100)->FirstAudibleSeconds(), 0);
  std::vector<int16_t> samples(44100, 200);  // a hiss below the threshold
  // Samples alternate left and right, so index 883 is the right channel of frame 441, and 441 /
  // 44100 is 0.01 s. The negative value checks that loudness is judged by magnitude.
  samples[2 * 441 + 1] = -9000;              // the right channel of frame 441
  // Louder but later, at about 0.02 s: the first audible frame counts, not the peak.
  samples[2 * 900] = 12000;
  EXPECT_NEAR(AudioClip::FromPcm(samples, 2, 44100)->FirstAudibleSeconds(), 0.01f, 1e-4f);
  EXPECT_FLOAT_EQ(clip->FirstAudibleSeconds(), 0);  // the beep is loud from its first sample
}

TEST_F(AudioTest, PlaysForItsLengthFromAnOffsetWithoutADevice) {
  source->SetTime(0.2f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // 0.2 s of offset plus two steps give 0.4 s, or 3200 frames at 8000 a second. The next step
  // reaches the end, which stops the source and puts its time back to 0.
  Step(2);
  EXPECT_NEAR(source->Time(), 0.4f, 1e-5f);
  EXPECT_EQ(source->TimeSamples(), 3200);
  Step(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0);

  source->loop = true;
  source->pitch = 2;
  source->Play();
  // Three steps at pitch 2 cover 0.6 s; less one pass of 0.5 s, the loop stands at 0.1.
  Step(3);  // 0.6 s of clip time
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.1f, 1e-5f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DelayedStartsRunOnRealTime) {
  // Scaled time stands still from here on, so whatever moves below moves on real time.
  engine::World::Main().SetTimeScale(0);
  source->PlayDelayed(0.25f);
  // A source waiting for its delay already counts as playing.
  EXPECT_TRUE(source->IsPlaying());
  Step(2);
  EXPECT_FLOAT_EQ(source->Time(), 0);
  // 0.3 s have now passed against a delay of 0.25; the 0.05 left over goes into the clip, so the
  // start is not rounded to a step.
  Step(1);
  EXPECT_NEAR(source->Time(), 0.05f, 1e-5f);
  source->Pause();
  Step(2);
  EXPECT_NEAR(source->Time(), 0.05f, 1e-5f);
  source->UnPause();
  Step(1);
  EXPECT_NEAR(source->Time(), 0.15f, 1e-5f);
  // Fades run on real time too.
  source->volume = 1;
  source->FadeVolume(0, 0.5f);
  Step(5);
  EXPECT_NEAR(source->volume, 0, 1e-5f);
  source->GetNode()->SetActive(false);  // a hidden source stops
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, MixerGroupsAndNamedParameters) {
  AudioMixer mixer;
  EXPECT_EQ(mixer.Groups(), (std::vector<std::string>{"Master", "Music", "Effects", "Voice"}));
  mixer.AddGroup("BattleEffects", "Effects");
  mixer.Expose("sfxVol", "Effects", AudioMixer::Property::Volume);
  mixer.Expose("masterVol", "Master", AudioMixer::Property::Volume);
  mixer.Expose("sfxBattlePitch", "BattleEffects", AudioMixer::Property::Pitch);
  // Volumes are set in decibels: -6.0206 dB is a factor of 10^(-6.0206 / 20), or 0.5.
  EXPECT_TRUE(mixer.SetFloat("sfxVol", -6.0206f));
  EXPECT_NEAR(mixer.EffectiveVolume("BattleEffects"), 0.5f, 1e-3f);  // under Effects
  // -80 dB counts as full silence, exactly 0 and not the 0.0001 the formula gives, while GetFloat
  // still returns the value that was set.
  EXPECT_TRUE(mixer.SetFloat("masterVol", -80));
  EXPECT_FLOAT_EQ(mixer.EffectiveVolume("Music"), 0);
  EXPECT_FLOAT_EQ(*mixer.GetFloat("masterVol"), -80);
  EXPECT_TRUE(mixer.SetFloat("sfxBattlePitch", 2));
  EXPECT_FLOAT_EQ(mixer.EffectivePitch("BattleEffects"), 2);
  // Pitch set on a group does not reach its parent.
  EXPECT_FLOAT_EQ(mixer.EffectivePitch("Effects"), 1);
  EXPECT_FALSE(mixer.SetFloat("nothing", 1));
  EXPECT_FALSE(mixer.GetFloat("nothing"));
  // Clearing drops the value that was set, and Music returns to full volume.
  EXPECT_TRUE(mixer.ClearFloat("masterVol"));
  EXPECT_NEAR(mixer.EffectiveVolume("Music"), 1, 1e-6f);

  // A source follows its group in the game's mixer.
  AudioMixer::Main().AddGroup("BattleEffects", "Effects");
  AudioMixer::Main().Expose("sfxBattlePitch", "BattleEffects", AudioMixer::Property::Pitch);
  AudioMixer::Main().SetFloat("sfxBattlePitch", 2);
  source->group = "BattleEffects";
  source->Play();
  // One step of 0.1 s at the group's pitch of 2 moves the clip by 0.2 s.
  Step(1);
  EXPECT_NEAR(source->Time(), 0.2f, 1e-5f);
  // The main mixer is shared by the whole process, so the pitch is cleared to keep it from
  // speeding up sources in later tests.
  AudioMixer::Main().ClearFloat("sfxBattlePitch");
}

}  // namespace
