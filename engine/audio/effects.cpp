// SPDX-License-Identifier: MIT
// Sound effects: gunshots, footsteps, the button click, bullet hits (one per surface) and the explosion.
#include "engine/audio/synth.h"

#include <cmath>

namespace o17::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float timeOf(size_t i) { return static_cast<float>(i) / kSampleRate; }

/// What tells the three guns apart: a sharp crack, a noisy body, a low boom and a room tail.
struct GunVoice {
    // Length and the tau values are in seconds, cutoff and boom pitch in hertz; tailGain scales
    // the tail alone.
    float length;
    float bodyCutoff, bodyTau;
    float boomHz, boomTau;
    float tailTau, tailGain;
    uint32_t seed;
};

GunVoice voiceOf(Gun gun) {
    switch (gun) {
        case Gun::Rifle:
            return {0.55f, 3200, 0.045f, 85, 0.07f, 0.16f, 0.35f, 11};
        case Gun::Sniper:
            return {1.4f, 2400, 0.07f, 55, 0.16f, 0.45f, 0.5f, 23};
        case Gun::Smg:
            return {0.3f, 4200, 0.025f, 120, 0.04f, 0.08f, 0.25f, 37};
    }
    // Reached only by a value that matches no case, which then sounds like the rifle.
    return voiceOf(Gun::Rifle);
}

}  // namespace

Pcm gunshot(Gun gun) {
    GunVoice v = voiceOf(gun);
    Pcm out = silence(v.length);
    Noise noise(v.seed);
    Biquad crackFilter = Biquad::highpass(2500);
    Biquad bodyFilter = Biquad::lowpass(v.bodyCutoff);
    Biquad tailFilter = Biquad::lowpass(700);
    // The phase is summed sample by sample because the boom's pitch keeps changing. Its factor
    // falls from 2.5 towards 1, so the rifle's boom slides from 212.5 Hz to 85 Hz.
    float phase = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        float t = timeOf(i);
        // One noise sample feeds crack, body and tail, so the three are differently filtered views
        // of the same burst. Each filter carries state and must be stepped once per sample.
        float n = noise.next();
        float crack = crackFilter.process(n) * envelope(t, 0.0005f, 0.004f);
        float body = bodyFilter.process(n) * envelope(t, 0.001f, v.bodyTau);
        // The boom starts higher and drops, like a muzzle blast.
        phase += kTwoPi * v.boomHz * (1.0f + 1.5f * std::exp(-t / 0.012f)) / kSampleRate;
        float boom = std::sin(phase) * envelope(t, 0.002f, v.boomTau);
        float tail = tailFilter.process(n) * envelope(t, 0.02f, v.tailTau) * v.tailGain;
        out.samples[i] = crack * 0.8f + body + boom * 1.2f + tail;
    }
    finish(out, 1.8f, 0.95f);
    return out;
}

Pcm footstep(int variant) {
    // Expects 1 or more; variants above 4 wrap round, so 6 gives the same k as 2, which is 1.
    int k = (variant - 1) % 4;
    Pcm out = silence(0.22f);
    // Variants differ in seed, filters and timing: k = 2 gives seed 135, a 400 Hz thud cutoff and
    // a 2500 Hz scuff centre.
    Noise noise(101 + static_cast<uint32_t>(k) * 17);
    Biquad thudFilter = Biquad::lowpass(260.0f + 70.0f * k);
    Biquad scuffFilter = Biquad::bandpass(1800.0f + 350.0f * k, 1.2f);
    // The scuff trails the thud by this many seconds, 0.027 for k = 2.
    float scuffAt = 0.015f + 0.006f * k;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        float t = timeOf(i);
        float n = noise.next();
        float thud = thudFilter.process(n) * envelope(t, 0.003f, 0.03f + 0.005f * k);
        float scuff = scuffFilter.process(n) * envelope(t - scuffAt, 0.004f, 0.025f) * 0.35f;
        out.samples[i] = thud + scuff;
    }
    finish(out, 1.2f, 0.6f);
    return out;
}

Pcm buttonClick() {
    Pcm out = silence(0.06f);
    Noise noise(7);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        float t = timeOf(i);
        // Both pitches are constant, so the phase can come straight from t; the quieter partial
        // lies an octave above.
        float tone = std::sin(kTwoPi * 1800 * t) + 0.3f * std::sin(kTwoPi * 3600 * t);
        out.samples[i] = tone * envelope(t, 0.0005f, 0.006f) + noise.next() * envelope(t, 0.0002f, 0.001f) * 0.4f;
    }
    finish(out, 1.0f, 0.7f);
    return out;
}

Pcm bulletHit() {
    Pcm out = silence(0.35f);
    Noise noise(59);
    Biquad impactFilter = Biquad::bandpass(1200, 1.0f);
    Biquad debrisFilter = Biquad::highpass(3000);
    // Summed for the gliding ping, which starts at 2400 Hz and settles towards 1700 Hz.
    float phase = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        float t = timeOf(i);
        float n = noise.next();
        float impact = impactFilter.process(n) * envelope(t, 0.0008f, 0.018f) * 2.0f;
        // A short ricochet ping that slides down.
        phase += kTwoPi * (1700.0f + 700.0f * std::exp(-t / 0.05f)) / kSampleRate;
        // Ping and debris have their envelopes shifted by 10 and 20 ms, so the impact comes first.
        float ping = std::sin(phase) * envelope(t - 0.01f, 0.002f, 0.07f) * 0.35f;
        float debris = debrisFilter.process(n) * envelope(t - 0.02f, 0.01f, 0.09f) * 0.2f;
        out.samples[i] = impact + ping + debris;
    }
    finish(out, 1.5f, 0.85f);
    return out;
}

namespace {

/// What tells the surfaces apart when a round strikes: a filtered crack of noise, a ringing or
/// knocking tone, and grit falling after it.
struct HitVoice {
    float length;
    float crackHz, crackQ, crackTau;
    float toneHz[3];  ///< inharmonic partials (metal rings, wood knocks); 0: none
    float toneTau, toneGain;
    float gritCutoff, gritTau, gritGain;  ///< low-passed grit: dirt, splinters, a wet slap
    uint32_t seed;
};

HitVoice hitVoiceOf(HitSurface surface) {
    switch (surface) {
        case HitSurface::Flesh:  // a dull, wet thud without ring
            return {0.25f, 380, 0.8f, 0.025f, {95, 0, 0}, 0.04f, 0.5f, 900, 0.05f, 0.25f, 61};
        case HitSurface::Metal:  // a sharp clang that rings on
            return {0.5f, 3000, 2.0f, 0.006f, {2150, 3390, 5210}, 0.13f, 0.45f, 6000, 0.02f, 0.05f, 67};
        case HitSurface::Wood:  // a hollow knock and splinters
            return {0.3f, 900, 1.5f, 0.015f, {310, 720, 0}, 0.035f, 0.5f, 4000, 0.06f, 0.2f, 71};
        case HitSurface::Earth:  // a soft thump and dirt falling back
            return {0.4f, 500, 0.9f, 0.03f, {70, 0, 0}, 0.05f, 0.35f, 1800, 0.12f, 0.45f, 83};
    }
    return {};
}

}  // namespace

Pcm bulletHit(HitSurface surface) {
    const HitVoice v = hitVoiceOf(surface);
    Pcm out = silence(v.length);
    Noise noise(v.seed);
    Biquad crackFilter = Biquad::bandpass(v.crackHz, v.crackQ);
    Biquad gritFilter = Biquad::lowpass(v.gritCutoff);
    float phase[3] = {0, 0, 0};
    for (size_t i = 0; i < out.samples.size(); ++i) {
        float t = timeOf(i);
        float n = noise.next();
        float crack = crackFilter.process(n) * envelope(t, 0.0005f, v.crackTau) * 2.0f;
        float tone = 0.0f;
        for (int k = 0; k < 3; ++k) {
            if (v.toneHz[k] <= 0.0f) continue;
            phase[k] += kTwoPi * v.toneHz[k] / kSampleRate;
            tone += std::sin(phase[k]) * envelope(t, 0.001f, v.toneTau / static_cast<float>(k + 1)) / static_cast<float>(k + 1);
        }
        float grit = gritFilter.process(n) * envelope(t - 0.015f, 0.01f, v.gritTau) * v.gritGain;
        out.samples[i] = crack + tone * v.toneGain + grit;
    }
    finish(out, 1.5f, 0.85f);
    return out;
}

Pcm explosion() {
    Pcm out = silence(2.8f);
    Noise noise(73);
    // A second generator gives the pops their own sequence, separate from the rumble's.
    Noise sparks(79);
    Biquad rumbleFilter = Biquad::lowpass(240, 0.9f);
    Biquad crackleFilter = Biquad::highpass(1800);
    float phase = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        float t = timeOf(i);
        // The pitch drops from 102 Hz towards 42 Hz and is near 64 Hz after 0.08 s.
        phase += kTwoPi * (42.0f + 60.0f * std::exp(-t / 0.08f)) / kSampleRate;
        float boom = std::sin(phase) * envelope(t, 0.004f, 0.45f);
        float rumble = rumbleFilter.process(noise.next()) * envelope(t, 0.01f, 0.8f) * 3.0f;
        // Debris: sparse pops that thin out as the blast dies away.
        float pop = sparks.next();
        // Only peaks beyond 0.985 either way pass, so -0.99 pops and 0.5 does not. Between pops
        // the filter is fed zeros instead of being skipped, so that its response to the last pop
        // can die away in time.
        float crackle = std::fabs(pop) > 0.985f ? crackleFilter.process(pop) : crackleFilter.process(0.0f);
        out.samples[i] = boom * 1.4f + rumble + crackle * envelope(t, 0.05f, 0.6f) * 0.6f;
    }
    finish(out, 2.0f, 0.95f);
    return out;
}

}  // namespace o17::synth
