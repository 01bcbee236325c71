// content/sound/: sounds described as voices of the synthesiser, and music as lines of notes played on
// named instruments. A sound becomes a WAV file at "sound/<folder>/<name>" (the file's `folder`, or
// "sound/<name>" without one) and a piece of music at "sound/music/<name>", the addresses the game asks for.
//
//   folder: ui
//   sounds:
//     DefaultClick: {voices: [{wave: sine, pitch: 1800, pitchEnd: 1100, decay: 0.05, gain: 0.4}]}
//   music:
//     BGM_Lobby:
//       tempo: 70
//       instruments: {pad: {wave: saw, detune: 9, attack: 0.6, release: 1.2, sustain: 0.6, filter: lowpass}}
//       tracks: [{instrument: pad, notes: "C3+E3+G3:4 A2+C3+E3:4"}]   # note or chord, ':' beats, '-' a rest
#include <fmt/format.h>
#include <cmath>
#include <map>
#include <sstream>

#include "packer/Generator.h"
#include "packer/Synth.h"
#include "packer/YamlJson.h"
#include "platform/reflect/JsonTree.h"
#include "platform/storage/Files.h"

namespace packer {
namespace {

using engine::Json;
using synth::Voice;

constexpr int kEffectRate = 44100;
// RenderMusic uses this rate for rendering and for the loop's length, and GenerateSounds passes it
// on to the WAV writer. The three must agree, or pitch and loop point shift.
constexpr int kMusicRate = 32000;

// Ties a problem to the line of the key path it came from. It borrows the document and the problem
// list, so it must not outlive either. Fail only records; the caller still has to give up by
// itself.
struct Reader {
  std::string file;
  const YamlDocument* document;
  std::vector<Problem>* problems;
  void Fail(const std::vector<std::string>& keys, const std::string& message) const {
    problems->push_back({file, document->LineOf(keys), message});
  }
};

// A value that is present but not a number also gives the fallback, and no problem is reported.
float Number(const Json& object, const char* key, float fallback) {
  auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<float>() : fallback;
}

// Lays the given settings over whatever the voice already holds, so a caller can preset values, as
// RenderMusic does with the pitch. On false the problem is already reported and the voice may be
// half filled; both callers drop it.
bool ReadVoice(const Json& given, Voice& voice, const Reader& reader, const std::vector<std::string>& keys) {
  static const std::map<std::string, synth::Wave> kWaves = {{"sine", synth::Wave::Sine},
                                                            {"triangle", synth::Wave::Triangle},
                                                            {"square", synth::Wave::Square},
                                                            {"saw", synth::Wave::Saw},
                                                            {"noise", synth::Wave::Noise}};
  static const std::map<std::string, synth::FilterKind> kFilters = {{"none", synth::FilterKind::None},
                                                                    {"lowpass", synth::FilterKind::LowPass},
                                                                    {"highpass", synth::FilterKind::HighPass},
                                                                    {"bandpass", synth::FilterKind::BandPass}};
  if (!given.is_object()) {
    reader.Fail(keys, "a voice is a map of its settings");
    return false;
  }
  const std::string wave = given.value("wave", std::string("sine"));
  if (!kWaves.contains(wave)) {
    reader.Fail(keys, "no wave \"" + wave + "\" (sine, triangle, square, saw, noise)");
    return false;
  }
  voice.wave = kWaves.at(wave);
  const std::string filter = given.value("filter", std::string("none"));
  if (!kFilters.contains(filter)) {
    reader.Fail(keys, "no filter \"" + filter + "\" (lowpass, highpass, bandpass)");
    return false;
  }
  voice.filter = kFilters.at(filter);
  // A pitch is either a note name or a number in Hz. A name that yields no frequency above 0 is
  // caught by the check at the end.
  if (given.contains("pitch") && given["pitch"].is_string()) {
    voice.pitch = synth::NoteFrequency(given["pitch"].get<std::string>());
  } else {
    voice.pitch = Number(given, "pitch", voice.pitch);
  }
  voice.start = Number(given, "start", voice.start);
  voice.pitchEnd = Number(given, "pitchEnd", voice.pitchEnd);
  voice.attack = Number(given, "attack", voice.attack);
  voice.hold = Number(given, "hold", voice.hold);
  voice.decay = Number(given, "decay", voice.decay);
  voice.sustain = Number(given, "sustain", voice.sustain);
  voice.length = Number(given, "length", voice.length);
  voice.release = Number(given, "release", voice.release);
  voice.gain = Number(given, "gain", voice.gain);
  voice.vibrato = Number(given, "vibrato", voice.vibrato);
  voice.vibratoRate = Number(given, "vibratoRate", voice.vibratoRate);
  voice.duty = Number(given, "duty", voice.duty);
  voice.detune = Number(given, "detune", voice.detune);
  voice.cutoff = Number(given, "cutoff", voice.cutoff);
  voice.cutoffEnd = Number(given, "cutoffEnd", voice.cutoffEnd);
  voice.resonance = Number(given, "resonance", voice.resonance);
  // Noise may go without a pitch; every other wave needs one.
  if (voice.pitch <= 0 && voice.wave != synth::Wave::Noise) {
    reader.Fail(keys, "a voice needs a pitch above 0 (Hz or a note name)");
    return false;
  }
  return true;
}

// Anything but a map, such as the null passed when the key is absent, gives the default echo. In a
// map without a delay the delay is 0, while feedback and mix keep the defaults of the type.
synth::Echo ReadEcho(const Json& given) {
  synth::Echo echo;
  if (!given.is_object()) return echo;
  echo.delay = Number(given, "delay", 0);
  echo.feedback = Number(given, "feedback", echo.feedback);
  echo.mix = Number(given, "mix", echo.mix);
  return echo;
}

// One bad voice drops the whole sound, since a sound missing a layer would pass unnoticed. Later
// sounds of the file are still read.
std::optional<synth::Sound> ReadSound(const std::string& name, const Json& given, const Reader& reader) {
  synth::Sound sound;
  const Json voices = given.value("voices", Json::array());
  if (!voices.is_array() || voices.empty()) {
    reader.Fail({"sounds", name}, "a sound needs voices");
    return std::nullopt;
  }
  for (size_t i = 0; i < voices.size(); ++i) {
    Voice voice;
    if (!ReadVoice(voices[i], voice, reader, {"sounds", name, "voices", std::to_string(i)})) return std::nullopt;
    sound.voices.push_back(voice);
  }
  sound.echo = ReadEcho(given.value("echo", Json()));
  sound.gain = Number(given, "gain", 1);
  return sound;
}

// A piece of music: each track's notes placed on its instrument, the whole a seamless loop (tails that run
// past the end sound again from the start).
std::optional<std::vector<float>> RenderMusic(const std::string& name, const Json& given, const Reader& reader) {
  const float tempo = Number(given, "tempo", 80);
  // Seconds per beat: tempo 80 gives 0.75. The lower bound of 1 keeps a zero or negative tempo
  // from dividing by zero or running time backwards.
  const float beat = 60 / std::max(tempo, 1.0f);
  std::map<std::string, Voice> instruments;
  const Json instrumentList = given.value("instruments", Json::object());
  for (const auto& [instrument, settings] : instrumentList.items()) {
    Voice voice;
    voice.pitch = 440;
    if (!ReadVoice(settings, voice, reader, {"music", name, "instruments", instrument})) return std::nullopt;
    instruments[instrument] = voice;
  }
  synth::Sound sound;
  sound.gain = Number(given, "gain", 1);
  sound.echo = ReadEcho(given.value("echo", Json()));
  float loop = 0;
  const Json tracks = given.value("tracks", Json::array());
  for (size_t t = 0; t < tracks.size(); ++t) {
    const std::vector<std::string> keys = {"music", name, "tracks", std::to_string(t)};
    const std::string instrument = tracks[t].value("instrument", std::string());
    auto found = instruments.find(instrument);
    if (found == instruments.end()) {
      reader.Fail(keys, "no instrument \"" + instrument + "\"");
      return std::nullopt;
    }
    const float volume = Number(tracks[t], "gain", 1);
    // The fraction is cut off and anything below 1 plays once: 2.7 gives 2, 0 gives 1.
    const int repeat = std::max(1, static_cast<int>(Number(tracks[t], "repeat", 1)));
    std::istringstream words(tracks[t].value("notes", std::string()));
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) {
      // A bar line standing alone between spaces only helps the reader of the notes and takes no
      // time.
      if (token != "|") tokens.push_back(token);
    }
    float at = 0;
    for (int pass = 0; pass < repeat; ++pass) {
      for (const std::string& token : tokens) {
        // "C3+E3+G3:4" splits into the chord "C3+E3+G3" and 4 beats. Without a colon the whole
        // token is the chord and lasts one beat.
        const size_t colon = token.find(':');
        const float beats = colon == std::string::npos ? 1 : std::strtof(token.c_str() + colon + 1, nullptr);
        const std::string chord = token.substr(0, colon);
        if (chord != "-") {
          std::istringstream notes(chord);
          for (std::string note; std::getline(notes, note, '+');) {
            // A copy for each note, so that pitch, start and gain never leak back into the
            // instrument.
            Voice voice = found->second;
            voice.pitch = synth::NoteFrequency(note);
            if (voice.pitch <= 0) {
              reader.Fail(keys, "no note \"" + note + "\"");
              return std::nullopt;
            }
            voice.start = at;
            // The note is shortened by a quarter of its release: 4 beats at tempo 60 with a
            // release of 1.2 give 3.7 seconds. When the release outweighs the note, as with 0.5
            // seconds and a release of 2.4, the floor of 0.02 keeps the length positive.
            voice.length = std::max(beats * beat - voice.release * 0.25f, 0.02f);
            // Multiplied, not set, so the instrument's own gain still counts: 0.4 on a track at
            // 0.5 gives 0.2.
            voice.gain *= volume;
            sound.voices.push_back(voice);
          }
        }
        // Time moves on only after the whole chord, so its notes start together. A rest does
        // nothing but this step.
        at += beats * beat;
      }
    }
    // The longest track sets the loop. A shorter one is not repeated to fill it; its `repeat` has
    // to do that.
    loop = std::max(loop, at);
  }
  if (loop <= 0) {
    reader.Fail({"music", name}, "music needs tracks of notes");
    return std::nullopt;
  }
  // The seed is fixed and separate from the counter in GenerateSounds, so adding music does not
  // change the seeds of the effects.
  std::vector<float> rendered = synth::Render(sound, kMusicRate, 7);
  const size_t length = static_cast<size_t>(loop * kMusicRate);
  std::vector<float> looped(length, 0.0f);
  // Wrapping folds the tail onto the start: a 10 second loop has 320000 samples, so sample 320000
  // of the rendering is added to sample 0.
  for (size_t i = 0; i < rendered.size(); ++i) looped[i % length] += rendered[i];
  // Clamped only after folding, because a tail and the opening can add up beyond full scale: 0.8 +
  // 0.5 becomes 1.
  for (float& sample : looped) sample = std::clamp(sample, -1.0f, 1.0f);
  return looped;
}

// Reads each YAML file in turn and renders its sounds, then its music. A file that fails to parse,
// or an item that fails to read, adds a problem and is skipped, so one run reports the faults of
// all files.
GeneratorRun GenerateSounds(const std::vector<GeneratorInput>& inputs, const std::string& contentName) {
  GeneratorRun run;
  // Counts on across files and moves only for a sound that was read well. Inserting a sound
  // therefore changes the seed of those after it.
  uint32_t seed = 1;
  for (const GeneratorInput& input : inputs) {
    if (!input.relative.ends_with(".yaml")) continue;
    const std::string file = contentName + "/" + input.relative;
    YamlDocument document;
    try {
      document = ParseYaml(engine::ReadFile(input.path).value_or(""));
    } catch (const std::exception& error) {
      // The line number is taken from the digits that open the message; without any it is 0.
      run.problems.push_back({file, std::atoi(error.what()), error.what()});
      continue;
    }
    const Reader reader{file, &document, &run.problems};
    // The rate must be the one the samples were rendered at, as it is written into the WAV data.
    const auto add = [&](const std::string& address, const std::vector<float>& samples, int rate) {
      run.entries.push_back({address, address + ".wav", "wav", synth::WavBytes(samples, rate)});
    };
    const std::string folder = document.json.value("folder", std::string());
    // Folder "ui" puts DefaultClick at "sound/ui/DefaultClick". Music below ignores the folder.
    const std::string soundFolder = folder.empty() ? "sound/" : "sound/" + folder + "/";
    const Json sounds = document.json.value("sounds", Json::object());
    for (const auto& [name, given] : sounds.items()) {
      if (auto sound = ReadSound(name, given, reader))
        add(soundFolder + name, synth::Render(*sound, kEffectRate, seed++), kEffectRate);
    }
    const Json music = document.json.value("music", Json::object());
    for (const auto& [name, given] : music.items()) {
      if (auto samples = RenderMusic(name, given, reader)) add("sound/music/" + name, *samples, kMusicRate);
    }
  }
  return run;
}

// Constructing this static object hands GenerateSounds over before main runs; nothing in this file
// calls it directly.
static RegisterGenerator sounds({"sound", "sound/", "sound-2", GenerateSounds});

}  // namespace
}  // namespace packer
