// SPDX-License-Identifier: MIT
// The two music loops: drums, bass and a pad over a four-chord progression, written note by note
// into a buffer whose end wraps round to its start, so the loop repeats without a seam.
#include "engine/audio/synth.h"

#include <array>
#include <cmath>

namespace o17::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float midiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

struct Song {
    float bpm;
    int bars;
    std::array<int, 4> chordRoots;  ///< midi notes, one chord per bar (minor chords)
    bool driving;                   ///< the action loop: full kit and eighth-note bass
};

Pcm kick() {
    Pcm p = silence(0.35f);
    float phase = 0;
    for (size_t i = 0; i < p.samples.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        phase += kTwoPi * (45.0f + 90.0f * std::exp(-t / 0.03f)) / kSampleRate;
        p.samples[i] = std::sin(phase) * envelope(t, 0.001f, 0.12f);
    }
    return p;
}

Pcm snare() {
    Pcm p = silence(0.25f);
    Noise noise(211);
    Biquad band = Biquad::bandpass(2500, 0.8f);
    for (size_t i = 0; i < p.samples.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        p.samples[i] = band.process(noise.next()) * envelope(t, 0.001f, 0.06f) * 1.5f +
                       std::sin(kTwoPi * 185 * t) * envelope(t, 0.001f, 0.04f) * 0.5f;
    }
    return p;
}

Pcm hat(float tau) {
    Pcm p = silence(0.12f);
    Noise noise(223);
    Biquad high = Biquad::highpass(7000);
    for (size_t i = 0; i < p.samples.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        p.samples[i] = high.process(noise.next()) * envelope(t, 0.0005f, tau);
    }
    return p;
}

/// A plucked, low-passed square note.
Pcm bassNote(int note, float seconds) {
    Pcm p = silence(seconds);
    Biquad soften = Biquad::lowpass(700, 1.2f);
    float hz = midiHz(note);
    for (size_t i = 0; i < p.samples.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float square = std::fmod(t * hz, 1.0f) < 0.5f ? 1.0f : -1.0f;
        float release = std::min(1.0f, (seconds - t) / 0.02f);
        p.samples[i] = soften.process(square) * envelope(t, 0.004f, seconds * 0.8f) * release;
    }
    return p;
}

/// A slow, detuned chord (root, minor third, fifth) that swells in and out over the bar.
Pcm padChord(int root, float seconds) {
    Pcm p = silence(seconds);
    Biquad warm = Biquad::lowpass(1400, 0.7f);
    const std::array<int, 3> intervals = {0, 3, 7};
    for (size_t i = 0; i < p.samples.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float v = 0;
        for (int iv : intervals) {
            float hz = midiHz(root + 12 + iv);
            v += std::fmod(t * hz, 1.0f) * 2.0f - 1.0f;
            v += std::fmod(t * hz * 1.004f, 1.0f) * 2.0f - 1.0f;  // a second voice, slightly sharp
        }
        float swell = std::sin(3.14159265f * t / seconds);
        p.samples[i] = warm.process(v) * swell * 0.12f;
    }
    return p;
}

float barSeconds(const Song& song) { return 60.0f / song.bpm * 4; }

float songSeconds(const Song& song) { return barSeconds(song) * static_cast<float>(song.bars); }

const Song& songOf(int which) {
    // 1: minor chords on A, F, C and G at a running pace. 2: a slow, low walk for the sniper levels.
    static const Song kAction{124, 4, {57, 53, 48, 55}, true};
    static const Song kSniper{76, 4, {50, 46, 53, 45}, false};
    return which == 2 ? kSniper : kAction;
}

Pcm render(const Song& song) {
    float beat = 60.0f / song.bpm;
    float bar = barSeconds(song);
    Pcm out = silence(songSeconds(song));
    out.loops = true;
    Pcm k = kick(), s = snare(), closedHat = hat(0.02f), openHat = hat(0.07f);
    for (int b = 0; b < song.bars; ++b) {
        float barStart = static_cast<float>(b) * bar;
        int root = song.chordRoots[static_cast<size_t>(b) % song.chordRoots.size()];
        mixInto(out, padChord(root, bar), barStart, song.driving ? 0.8f : 1.2f);
        for (int e = 0; e < 8; ++e) {  // eighth notes
            float at = barStart + static_cast<float>(e) * beat / 2;
            bool onBeat = e % 2 == 0;
            if (song.driving) {
                if (e == 0 || e == 4 || e == 5) mixInto(out, k, at, 0.9f);
                if (e == 2 || e == 6) mixInto(out, s, at, 0.6f);
                mixInto(out, e == 7 ? openHat : closedHat, at, onBeat ? 0.25f : 0.15f);
                mixInto(out, bassNote(root - 12 + (e == 6 ? 7 : 0), beat / 2 * 0.9f), at, 0.45f);
            } else {
                if (e == 0) mixInto(out, k, at, 0.6f);
                if (e == 4 && b % 2 == 1) mixInto(out, s, at, 0.25f);
                if (onBeat) mixInto(out, closedHat, at, 0.08f);
                if (e == 0 || e == 3) mixInto(out, bassNote(root - 12, beat * 1.4f), at, 0.4f);
            }
        }
    }
    finish(out, 1.1f, 0.7f);
    return out;
}

}  // namespace

Pcm musicLoop(int which) { return render(songOf(which)); }

float musicLoopSeconds(int which) { return silenceSeconds(songSeconds(songOf(which))); }

}  // namespace o17::synth
