/*
 * Renders a list of voices to mono float samples, turns note names into frequencies and packs
 * samples into a WAV byte string. Render sizes one buffer by the voice that ends last, then adds
 * the voices to it one by one: the oscillator feeds the filter, and envelope and gain scale what
 * comes out. Echo, soft limit and end fades then run over the whole mix in that order. The voices
 * draw from one seeded noise generator in turn, so reordering them changes how noise voices come
 * out.
 */
#include "packer/Synth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace packer::synth {
namespace {

constexpr float kTau = 6.28318530718f;

// A second-order filter section whose coefficients follow the cutoff as it sweeps.
class Filter {
 public:
  // The floor on the resonance keeps the division by q_ in Tune finite.
  Filter(FilterKind kind, float resonance, int rate) : kind_(kind), q_(std::max(resonance, 0.1f)), rate_(rate) {}
  float Step(float input, float cutoff) {
    if (kind_ == FilterKind::None) return input;
    // Retunes only after the cutoff moves by more than 0.5 Hz, which saves a sine and cosine per
    // sample. Starting lastCutoff_ at -1 makes the first sample tune for any cutoff from 0 up.
    if (std::abs(cutoff - lastCutoff_) > 0.5f) Tune(cutoff);
    const float out = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = out;
    return out;
  }

 private:
  void Tune(float cutoff) {
    lastCutoff_ = cutoff;
    // The upper bound stays below half the sample rate, beyond which the coefficients lose their
    // meaning; at 44100 Hz it is 19845 Hz.
    const float limited = std::clamp(cutoff, 20.0f, rate_ * 0.45f);
    const float w = kTau * limited / static_cast<float>(rate_);
    const float alpha = std::sin(w) / (2 * q_);
    const float c = std::cos(w);
    const float a0 = 1 + alpha;
    switch (kind_) {
      case FilterKind::LowPass:
        b0_ = (1 - c) / 2 / a0, b1_ = (1 - c) / a0, b2_ = b0_;
        break;
      case FilterKind::HighPass:
        b0_ = (1 + c) / 2 / a0, b1_ = -(1 + c) / a0, b2_ = b0_;
        break;
      default:  // band pass, peak gain of 1
        b0_ = alpha / a0, b1_ = 0, b2_ = -alpha / a0;
        break;
    }
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
  }
  FilterKind kind_;
  float q_;
  int rate_;
  float lastCutoff_ = -1;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

float Oscillate(Wave wave, float phase, float duty, std::minstd_rand& noise) {
  const float cycle = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTau * cycle);
    case Wave::Triangle:
      // Runs from -1 at cycle 0 through 0 at 0.25 to 1 at 0.5, then back down.
      return 1 - 4 * std::abs(cycle - 0.5f);
    case Wave::Square:
      return cycle < duty ? 0.8f : -0.8f;
    case Wave::Saw:
      return 2 * cycle - 1;
    case Wave::Noise:
      return std::uniform_real_distribution<float>(-1, 1)(noise);
  }
  return 0;
}

// The envelope at `t` seconds into a voice: a linear rise, a hold, an exponential fall to the sustain level,
// and an exponential release once the voice's length has passed.
float Envelope(const Voice& voice, float t) {
  const float sounding = voice.length > 0 ? voice.length : voice.attack + voice.hold + voice.decay;
  const auto level = [&](float at) {
    if (at < voice.attack) return voice.attack > 0 ? at / voice.attack : 1.0f;
    at -= voice.attack;
    if (at < voice.hold) return 1.0f;
    at -= voice.hold;
    // exp(-6.9) is about 0.001, so -60 dB of the fall is reached just as the decay time ends.
    const float fall = voice.decay > 0 ? std::exp(-6.9f * at / voice.decay) : 0.0f;
    return voice.sustain + (1 - voice.sustain) * fall;
  };
  if (t <= sounding) return level(t);
  // The release starts from the level reached at `sounding`, so a voice cut off during its attack
  // fades from there without a jump.
  const float after = t - sounding;
  return voice.release > 0 ? level(sounding) * std::exp(-6.9f * after / voice.release) : 0.0f;
}

}  // namespace

// `sounding` must be worked out as in Envelope, or the buffer would end before or after the
// release does.
float Voice::Duration() const {
  const float sounding = length > 0 ? length : attack + hold + decay;
  return start + sounding + release;
}

std::vector<float> Render(const Sound& sound, int rate, uint32_t seed) {
  float end = 0;
  for (const Voice& voice : sound.voices) end = std::max(end, voice.Duration());
  // Room for four repeats; with a feedback of 0.3 the fourth is down to 0.3^4, about 0.008.
  if (sound.echo.delay > 0) end += sound.echo.delay * 4;
  end += sound.tail;
  std::vector<float> mix(static_cast<size_t>(std::ceil(end * static_cast<float>(rate))), 0.0f);
  std::minstd_rand noise(seed);
  for (const Voice& voice : sound.voices) {
    const size_t first = static_cast<size_t>(voice.start * static_cast<float>(rate));
    const size_t count = static_cast<size_t>((voice.Duration() - voice.start) * static_cast<float>(rate));
    Filter filter(voice.filter, voice.resonance, rate);
    float phase = 0, phaseDetuned = 0;
    // The release is left out, so pitch and cutoff reach their end values as it begins and stay
    // there. The 1 ms floor avoids dividing by zero.
    const float span = std::max(voice.Duration() - voice.start - voice.release, 1e-3f);
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      const float share = std::min(t / span, 1.0f);
      // Glides by ratio, which sounds even to the ear: halfway from 440 to 880 Hz is about 622 Hz,
      // not 660.
      float pitch = voice.pitchEnd > 0 ? voice.pitch * std::pow(voice.pitchEnd / voice.pitch, share) : voice.pitch;
      if (voice.vibrato > 0) pitch *= std::pow(2.0f, voice.vibrato / 12 * std::sin(kTau * voice.vibratoRate * t));
      // Phase is summed step by step, because pitch times `t` would jump whenever the pitch
      // changes.
      phase += pitch / static_cast<float>(rate);
      float value = Oscillate(voice.wave, phase, voice.duty, noise);
      if (voice.detune != 0 && voice.wave != Wave::Noise) {
        phaseDetuned += pitch * std::pow(2.0f, voice.detune / 1200) / static_cast<float>(rate);
        value = 0.5f * (value + Oscillate(voice.wave, phaseDetuned, voice.duty, noise));
      }
      const float cutoff =
          voice.cutoffEnd > 0 ? voice.cutoff * std::pow(voice.cutoffEnd / voice.cutoff, share) : voice.cutoff;
      value = filter.Step(value, cutoff);
      mix[first + i] += value * Envelope(voice, t) * voice.gain;
    }
  }
  if (sound.echo.delay > 0) {
    // A feedback delay line, blended in.
    const size_t delay = static_cast<size_t>(sound.echo.delay * static_cast<float>(rate));
    std::vector<float> fed(mix);
    // Working forwards in place means fed[i - delay] already holds earlier echoes, which is what
    // makes them repeat.
    for (size_t i = delay; i < fed.size(); ++i) fed[i] += sound.echo.feedback * fed[i - delay];
    // The difference is the echoes alone, so the dry sound keeps its full level whatever the
    // echo's mix.
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += sound.echo.mix * (fed[i] - mix[i]);
  }
  // A soft limit keeps loud mixes from clipping; quiet ones pass almost unchanged.
  for (float& sample : mix) sample = std::tanh(sample * sound.gain);
  // Short fades at both ends, so that no sound starts or stops with a click.
  const size_t fade = std::min(mix.size() / 2, static_cast<size_t>(rate / 500));
  // At 44100 Hz this covers 88 samples, about 2 ms; the outermost samples become exactly 0.
  for (size_t i = 0; i < fade; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(fade);
    mix[i] *= share;
    mix[mix.size() - 1 - i] *= share;
  }
  return mix;
}

float NoteFrequency(const std::string& name) {
  if (name.size() < 2) return 0;
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = static_cast<char>(std::toupper(name[0]));
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSteps[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#')
    semitone += 1, ++at;
  else if (name[at] == 'b')
    semitone -= 1, ++at;
  if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return 0;
  const int octave = name[at] - '0';
  // Semitones from A4: "Eb5" gives 4 - 1 - 9 + 12 = 6, about 622 Hz.
  const int fromA4 = semitone - 9 + (octave - 4) * 12;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12);
}

std::string WavBytes(const std::vector<float>& samples, int rate) {
  std::string out;
  const auto put = [&](uint32_t value, int bytes) {
    // Writes the lowest byte first, as WAV requires, whatever the machine's own byte order.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the samples.
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate * 2), 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(data, 4);
  for (float sample : samples) {
    const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
    put(static_cast<uint16_t>(value), 2);
  }
  return out;
}

}  // namespace packer::synth
