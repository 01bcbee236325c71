// The synthesiser's parts, and the shipped sounds: each loads as a clip, is audible, does not clip, and
// music loops without a jump at its seam.
#include <gtest/gtest.h>

#include <cmath>

#include "FigureSupport.h"
#include "packer/Synth.h"
#include "platform/audio/AudioClip.h"

namespace {

using namespace packer::synth;

// Counts sign changes between neighbouring samples, with zero counted as positive. A plain tone
// changes sign twice per cycle, so the tests read pitch as crossings divided by twice the
// duration. Fewer than two samples give 0.
int ZeroCrossings(const std::vector<float>& samples) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings;
}

// Mean of the squares rather than their sum, so the result does not grow with the length of the
// sound. An empty vector gives 0/0, a NaN, which fails any less-than check.
double Energy(const std::vector<float>& samples) {
  double sum = 0;
  for (float sample : samples) sum += sample * sample;
  return sum / static_cast<double>(samples.size());
}

TEST(SynthTest, NotesOscillatorsAndFilters) {
  EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440);
  EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(NoteFrequency("C#5"), NoteFrequency("Db5"), 0.001f);
  EXPECT_NEAR(NoteFrequency("A3") * 2, 440, 0.001f);
  EXPECT_EQ(NoteFrequency("-"), 0);
  EXPECT_EQ(NoteFrequency("H4"), 0);

  // One second of a held 1000 Hz tone crosses zero 2000 times.
  Sound tone;
  // With no attack or release and full sustain the level stays constant, and the zero tail keeps
  // the render at one second, about 44100 samples.
  tone.voices.push_back({.pitch = 1000, .attack = 0, .sustain = 1, .length = 1, .release = 0, .gain = 0.5f});
  tone.tail = 0;
  const std::vector<float> samples = Render(tone, 44100, 1);
  EXPECT_NEAR(static_cast<double>(samples.size()), 44100, 50);
  EXPECT_NEAR(ZeroCrossings(samples), 2000, 10);

  // A low-pass filter takes most of the energy out of noise; a glide ends near its end pitch.
  Sound noise;
  noise.voices.push_back({.wave = Wave::Noise, .attack = 0, .sustain = 1, .length = 0.5f, .release = 0});
  Sound filtered = noise;
  filtered.voices[0].filter = FilterKind::LowPass;
  filtered.voices[0].cutoff = 300;
  // Both renders take the same rate and last argument, so the filter is the only difference
  // between them.
  EXPECT_LT(Energy(Render(filtered, 44100, 3)), Energy(Render(noise, 44100, 3)) * 0.2);
  Sound glide;
  glide.voices.push_back({.pitch = 2000, .pitchEnd = 500, .attack = 0, .sustain = 1, .length = 1, .release = 0});
  glide.tail = 0;
  const std::vector<float> sweep = Render(glide, 44100, 1);
  const std::vector<float> last(sweep.end() - 4410, sweep.end());
  // The target is 104 crossings, so 92 to 116 pass, which is 460 to 580 Hz over these 4410
  // samples.
  EXPECT_NEAR(ZeroCrossings(last), 2 * 520 / 10, 12);  // about 520 Hz over the last tenth of a second
}

TEST(SynthTest, WavBytesReadBackAsAClip) {
  const std::vector<float> samples = {0, 0.5f, -0.5f, 1, -1};
  const std::string bytes = WavBytes(samples, 22050);
  auto clip = engine::AudioClip::FromWav({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_EQ(clip->Channels(), 1);
  ASSERT_EQ(clip->SampleFrames(), 5);
  // Full scale is 32767 and values are rounded: 0.5 becomes 16383.5 and then 16384, where
  // truncation would give 16383. By the same scale -1 becomes -32767, not -32768.
  EXPECT_EQ(clip->Samples()[1], 16384);
  EXPECT_EQ(clip->Samples()[4], -32767);
}

TEST(SoundContentTest, EveryShippedSoundIsAudibleAndClean) {
  arttest::MountContent();
  int count = 0;
  for (const auto& [address, entry] : engine::Assets::Main().GetCatalogue().entries) {
    if (entry.kind != "wav") continue;
    SCOPED_TRACE(address);
    ++count;
    const auto bytes = engine::Assets::Main().Read(address);
    // A failed read ends the whole test here, so the entries after it go unchecked.
    ASSERT_TRUE(bytes);
    auto clip = engine::AudioClip::FromWav({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    int peak = 0;
    for (int16_t sample : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // Integer division makes the bound 1638, about five percent of full scale.
    EXPECT_GT(peak, 32767 / 20) << "audible";
    EXPECT_LT(peak, 32767) << "not clipped";
    const bool music = address.find("BGM_") != std::string::npos;
    if (music) {
      EXPECT_GT(clip->Length(), 15);
      // The loop's seam: the last sample runs on into the first without a jump.
      const auto& samples = clip->Samples();
      // The samples widen to int before the subtraction, so opposite extremes cannot overflow. The
      // limit is about an eighth of full scale.
      EXPECT_LT(std::abs(samples.front() - samples.back()), 4000);
    } else {
      EXPECT_LT(clip->Length(), 4);
    }
  }
  // Without this, an empty catalogue would pass, since the loop would check nothing.
  EXPECT_GT(count, 30);
  // The loop sees only sounds that exist; these lists catch one that is absent or renamed.
  for (const char* name :
       {"DefaultClick", "FancyClick", "BackClick", "ClickItem", "ClickCharacter", "ConfirmClick", "ScrollView",
        "DefaultChangePage_S", "DefaultChangePage_L", "FancyChangePage", "Tick", "BreakThroughClick",
        "BreakThroughSuccessful", "Star", "Claim", "Block", "Confirm", "Back"}) {
    EXPECT_TRUE(engine::Assets::Main().Has(std::string("sound/ui/") + name)) << name;
  }
  for (const char* name : {"hit_1", "hit_2", "hit_3"}) {
    EXPECT_TRUE(engine::Assets::Main().Has(std::string("sound/") + name)) << name;
  }
  for (const char* name : {"BGM_Title", "BGM_Lobby", "BGM_Battle", "BGM_Story"}) {
    EXPECT_TRUE(engine::Assets::Main().Has(std::string("sound/music/") + name)) << name;
  }
}

}  // namespace
