// A small synthesiser for the game's sounds: a sound is a few voices (an oscillator or noise, a pitch that
// glides, an envelope, a filter that may sweep), mixed, with an optional echo. Music is the same voices
// played by a sequencer from lines of notes. Everything renders offline into 16-bit mono samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packer::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Voice {
  Wave wave = Wave::Sine;
  float start = 0;                                // seconds into the sound
  float pitch = 440, pitchEnd = 0;                // Hz; the end (0: none) is reached along the voice's length
  float attack = 0.005f, hold = 0, decay = 0.2f;  // seconds; the decay falls to silence (-60 dB)
  float sustain = 0;                              // level held after the decay, until `length` (music pads)
  float length = 0;                               // seconds the voice sounds before its release; 0: attack+hold+decay
  float release = 0.05f;
  float gain = 0.5f;
  float vibrato = 0, vibratoRate = 5;  // semitones, Hz
  float duty = 0.5f;                   // of a square
  float detune = 0;                    // cents of a second oscillator beside the first (0: none)
  FilterKind filter = FilterKind::None;
  float cutoff = 2000, cutoffEnd = 0, resonance = 0.7f;
  float Duration() const;
};

struct Echo {
  float delay = 0;  // seconds; 0: none
  float feedback = 0.3f;
  float mix = 0.3f;
};

struct Sound {
  std::vector<Voice> voices;
  Echo echo;
  float gain = 1;
  float tail = 0.05f;  // silence kept after the last voice (an echo adds its own)
};

// Mono samples at `rate`, the sound's own length, limited softly so that nothing clips.
std::vector<float> Render(const Sound& sound, int rate, uint32_t seed);
// The frequency of a note name ("A4", "C#3", "Eb5"); 0 for a rest or an unknown name.
float NoteFrequency(const std::string& name);
// 16-bit PCM mono WAV bytes.
std::string WavBytes(const std::vector<float>& samples, int rate);

}  // namespace packer::synth
