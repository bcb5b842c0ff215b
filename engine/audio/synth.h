// SPDX-License-Identifier: MIT
// Engine-internal: the sound synthesiser. Every clip of the game is generated here at start-up
// (mono PCM, floats in [-1, 1]); nothing is loaded from files or downloaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace o17::synth {

constexpr int kSampleRate = 22050;

struct Pcm {
    int sampleRate = kSampleRate;
    std::vector<float> samples;
    bool loops = false;  ///< made to repeat seamlessly (music)

    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
    float peak() const;
    /// Root mean square level over the whole clip.
    float rms() const;
    std::vector<int16_t> toInt16() const;
};

/// Deterministic white noise in [-1, 1] (one seed, one sequence).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();

private:
    uint32_t state_;
};

/// A second-order filter (the usual biquad forms).
class Biquad {
public:
    static Biquad lowpass(float hz, float q = 0.707f);
    static Biquad highpass(float hz, float q = 0.707f);
    static Biquad bandpass(float hz, float q);
    float process(float x);

private:
    enum class Kind { Lowpass, Highpass, Bandpass };
    static Biquad design(Kind kind, float hz, float q);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// `seconds` of silence.
Pcm silence(float seconds);
/// The length of `silence(seconds)`, worked out without making it.
float silenceSeconds(float seconds);
/// Exponential decay with time constant `tau` after an attack of `attack` seconds.
float envelope(float t, float attack, float tau);
/// Scales so that the loudest sample is `peak`.
void normalize(Pcm& pcm, float peak);
/// Gentle saturation, then short fades at both ends so no clip starts or stops with a click.
void finish(Pcm& pcm, float drive, float peak);
/// Adds `src` × `gain` into `dst` from `atSeconds`; past the end it wraps round when `dst.loops`,
/// else it is cut.
void mixInto(Pcm& dst, const Pcm& src, float atSeconds, float gain);

// ---- the clips ----

enum class Gun { Rifle, Sniper, Smg };
Pcm gunshot(Gun gun);
/// Four footstep variants, 1 to 4.
Pcm footstep(int variant);
Pcm buttonClick();
Pcm bulletHit();
/// A round striking something softer or more resonant than stone (bulletHit is stone and concrete).
enum class HitSurface { Flesh, Metal, Wood, Earth };
Pcm bulletHit(HitSurface surface);
Pcm explosion();
/// A short spoken line by its name ("stay_1", "follow_2", "taunt_3", "alert_1", "joke_1", ...).
Pcm voiceLine(const std::string& line);
/// The script names `voiceLine` knows.
const std::vector<std::string>& voiceLineNames();
/// The two music loops: 1 the action loop, 2 the tense sniper loop.
Pcm musicLoop(int which);
/// A music loop's length in seconds, without rendering it (what `musicLoop(which).seconds()` gives).
float musicLoopSeconds(int which);

}  // namespace o17::synth
