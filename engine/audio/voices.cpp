// SPDX-License-Identifier: MIT
// Voice lines: a small formant synthesiser speaks each line from a phoneme script. A glottal pulse
// train (or noise, for hissed sounds) goes through three resonators tuned to the formants of the
// sound being spoken; vowels glide between their formants and carry the pitch of the line.
#include "engine/audio/synth.h"

#include <cmath>
#include <map>
#include <sstream>

namespace o17::synth {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;

/// A two-pole resonator whose frequency may change from sample to sample without a click.
class Resonator {
public:
    // The bandwidth sets how long the resonator rings: 90 Hz gives r of about 0.987, and a wider
    // band decays faster. Only past outputs are stored, not coefficients, so the frequency can
    // move with each call.
    float process(float x, float hz, float bandwidth) {
        float r = std::exp(-kPi * bandwidth / kSampleRate);
        float b1 = 2.0f * r * std::cos(kTwoPi * hz / kSampleRate);
        float b2 = -r * r;
        float y = (1.0f - r) * x + b1 * y1_ + b2 * y2_;
        y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float y1_ = 0, y2_ = 0;
};

// Centre frequencies of the three resonators, in Hz.
struct Formants {
    float f1, f2, f3;
};

enum class Source { Voiced, Hiss, VoicedHiss, Silence };

/// How one phoneme sounds: its source, formants (for voiced sounds), hiss band and loudness.
struct Phoneme {
    Source source;
    Formants formants;
    // Centre of the noise band in Hz; read only for the two hissed sources and 0 for the others.
    float hissHz;
    // A target the running gain eases towards, not a level applied at once.
    float gain;
    float seconds;
};

// Keyed by the upper-case letters of the scripts. parseScript() looks them up with at(), so a
// vowel letter missing here throws.
const std::map<char, Formants>& vowelFormants() {
    static const std::map<char, Formants> k = {{'A', {730, 1090, 2440}},
                                               {'E', {530, 1840, 2480}},
                                               {'I', {300, 2250, 3000}},
                                               {'O', {570, 840, 2410}},
                                               {'U', {320, 900, 2240}}};
    return k;
}

// Fields run source, formants, hiss band, gain, seconds. Keys may have two letters ("sh", "th"),
// which is why the scripts separate sounds with spaces.
const std::map<std::string, Phoneme>& consonants() {
    static const std::map<std::string, Phoneme> k = {
        {"m", {Source::Voiced, {260, 1100, 2400}, 0, 0.35f, 0.07f}},
        {"n", {Source::Voiced, {260, 1700, 2600}, 0, 0.35f, 0.06f}},
        {"l", {Source::Voiced, {360, 1300, 2700}, 0, 0.5f, 0.06f}},
        {"r", {Source::Voiced, {420, 1300, 1600}, 0, 0.5f, 0.06f}},
        {"w", {Source::Voiced, {300, 700, 2200}, 0, 0.5f, 0.05f}},
        {"y", {Source::Voiced, {280, 2200, 2900}, 0, 0.5f, 0.05f}},
        {"v", {Source::VoicedHiss, {300, 1200, 2400}, 4000, 0.35f, 0.06f}},
        {"z", {Source::VoicedHiss, {300, 1600, 2600}, 5500, 0.35f, 0.07f}},
        {"d", {Source::Voiced, {300, 1700, 2600}, 0, 0.4f, 0.03f}},
        {"b", {Source::Voiced, {300, 900, 2200}, 0, 0.4f, 0.03f}},
        {"s", {Source::Hiss, {}, 5500, 0.28f, 0.09f}},
        {"sh", {Source::Hiss, {}, 2800, 0.3f, 0.09f}},
        {"f", {Source::Hiss, {}, 7000, 0.15f, 0.08f}},
        {"th", {Source::Hiss, {}, 6500, 0.12f, 0.06f}},
        {"h", {Source::Hiss, {}, 1500, 0.12f, 0.05f}},
        // Stops: a short closure, then the burst.
        {"t", {Source::Hiss, {}, 4000, 0.4f, 0.02f}},
        {"k", {Source::Hiss, {}, 2000, 0.4f, 0.025f}},
        {"p", {Source::Hiss, {}, 1200, 0.35f, 0.02f}},
    };
    return k;
}

bool isStop(const std::string& c) { return c == "t" || c == "k" || c == "p"; }

/// The scripts. Upper case: vowels (two letters glide); '^' stressed (higher), '_' falling
/// (lower), ':' long. Lower case: consonants.
const std::map<std::string, std::string>& scripts() {
    static const std::map<std::string, std::string> k = {
        {"stay_1", "s t EI^: h IA_"},      {"stay_2", "h O^ l d p O z I^ sh A_ n"},
        {"follow_1", "f O^ l OU m I_:"},   {"follow_2", "O^ n m I_: n A U_"},
        {"taunt_1", "k A^ m O_: n"},       {"taunt_2", "I^ z th A t O_: l"},
        {"taunt_3", "y U^: m I_ s t"},     {"alert_1", "k O^ n t A_ k t"},
        {"alert_2", "O^ v E r th E_: r"},  {"alert_3", "E^ n E m I s p O_ t E d"},
        {"joke_1", "h A^ h A h A_ h A_:"},
    };
    return k;
}

struct Segment {
    Phoneme sound;
    Formants to;      ///< formants at the end (glides)
    float pitch = 1;  ///< multiplier of the speaker's pitch
};

std::vector<Segment> parseScript(const std::string& script) {
    std::vector<Segment> out;
    std::istringstream in(script);
    std::string token;
    while (in >> token) {
        if (std::isupper(static_cast<unsigned char>(token[0]))) {
            float pitch = 1, seconds = 0.13f;
            std::string letters;
            for (char c : token) {
                if (c == '^')
                    pitch = 1.25f;
                else if (c == '_')
                    pitch = 0.85f;
                else if (c == ':')
                    seconds = 0.24f;
                else
                    letters += c;
            }
            // The first and last letters set the glide, so a single letter holds still and a
            // letter between them would have no effect.
            Formants from = vowelFormants().at(letters.front());
            Formants to = vowelFormants().at(letters.back());
            out.push_back({{Source::Voiced, from, 0, 1.0f, seconds}, to, pitch});
            continue;
        }
        // A consonant missing from the table throws here, so a new script may use only sounds the
        // tables hold.
        const Phoneme& p = consonants().at(token);
        // The closure is a segment of its own: "k" gives 0.04 seconds of silence and then its
        // 0.025 second burst.
        if (isStop(token)) out.push_back({{Source::Silence, {}, 0, 0, 0.04f}, {}, 1});
        out.push_back({p, p.formants, 1});
    }
    return out;
}

float lerp(float a, float b, float f) { return a + (b - a) * f; }

}  // namespace

// Built once from the script table, so a new script appears here by itself. The names come in the
// map's sorted order.
const std::vector<std::string>& voiceLineNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, script] : scripts()) n.push_back(name);
        return n;
    }();
    return names;
}

Pcm voiceLine(const std::string& line) {
    auto it = scripts().find(line);
    // An unknown name gives a clip without samples, not an error.
    if (it == scripts().end()) return silence(0);
    std::vector<Segment> segments = parseScript(it->second);
    Pcm out;
    // Seeded from the name, so a line gets the same noise each time it is made with the same
    // standard library; the value of std::hash differs between libraries.
    Noise noise(static_cast<uint32_t>(std::hash<std::string>{}(line)));
    // The resonators outlive the segments, so their ringing carries over from one sound into the
    // next.
    Resonator r1, r2, r3;
    Biquad hissFilter = Biquad::bandpass(4000, 2.0f);
    const float basePitch = 118.0f;
    float phase = 0, pitch = 1.0f, gain = 0;
    float total = 0;
    // The whole length must be known before the first sample, because the slow fall in pitch is
    // measured against it.
    for (const Segment& s : segments) total += s.sound.seconds;
    float spoken = 0;
    for (const Segment& s : segments) {
        if (s.sound.source == Source::Hiss || s.sound.source == Source::VoicedHiss)
            hissFilter = Biquad::bandpass(s.sound.hissHz, 2.0f);
        // Rounds down: a vowel of 0.13 seconds gives 2866 samples.
        size_t n = static_cast<size_t>(s.sound.seconds * kSampleRate);
        for (size_t i = 0; i < n; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(n);
            // Pitch eases towards the segment's target and falls slowly over the line.
            float now = spoken + f * s.sound.seconds;
            // Runs from 1 down to 0.85, so at a pitch multiplier of 1 the voice sinks from 118 Hz
            // to about 100 Hz.
            float declination = 1.0f - 0.15f * now / total;
            // Each sample closes 0.2 percent of the remaining gap, a time constant of about 23 ms.
            // The gain below moves five times faster, about 4.5 ms, which smooths the jumps in
            // loudness between segments and fades the line in from 0.
            pitch += (s.pitch - pitch) * 0.002f;
            gain += (s.sound.gain - gain) * 0.01f;
            // The last factor is a slight vibrato, 1 percent up and down five times a second.
            float hz = basePitch * pitch * declination * (1.0f + 0.01f * std::sin(kTwoPi * 5.0f * now));
            // The phase is a fraction of one cycle and is accumulated, so a changing pitch does
            // not make the wave jump. One subtraction is enough to wrap it, as a step is far below
            // 1.
            phase += hz / kSampleRate;
            if (phase >= 1) phase -= 1;
            // Half a sine over the first 40 percent of the cycle, then closed: phase 0.2 gives the
            // full 1, and from 0.4 on it is 0.
            float pulse = (phase < 0.4f) ? std::sin(kPi * phase / 0.4f) : 0.0f;  // glottal opening
            float voiced = (s.sound.source == Source::Voiced || s.sound.source == Source::VoicedHiss) ? pulse : 0;
            float breath = noise.next();
            float hiss = (s.sound.source == Source::Hiss || s.sound.source == Source::VoicedHiss)
                             ? hissFilter.process(breath)
                             : 0;
            // Halfway through "EI" the first formant is 415 Hz, between 530 and 300. Consonants
            // have the same formants at both ends and stay put.
            float f1 = lerp(s.sound.formants.f1, s.to.f1, f), f2 = lerp(s.sound.formants.f2, s.to.f2, f),
                  f3 = lerp(s.sound.formants.f3, s.to.f3, f);
            // A little noise is mixed into the resonators' input even for voiced sounds.
            float source = voiced + breath * 0.02f;
            float shaped = r1.process(source, f1, 90) * 1.0f + r2.process(source, f2, 110) * 0.6f +
                           r3.process(source, f3, 170) * 0.3f;
            out.samples.push_back((shaped * 4.0f + hiss * 1.5f) * gain);
        }
        // Advances by the nominal length, not by the samples made, so that it adds up to the total
        // above.
        spoken += s.sound.seconds;
    }
    // A breath of silence after the line.
    out.samples.resize(out.samples.size() + static_cast<size_t>(0.08f * kSampleRate), 0.0f);
    // Runs last, over the complete clip with its tail, since it sets the final peak to 0.85 and
    // fades the outermost samples.
    finish(out, 1.3f, 0.85f);
    return out;
}

}  // namespace o17::synth
