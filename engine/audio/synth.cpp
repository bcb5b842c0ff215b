// SPDX-License-Identifier: MIT
// Implements the synthesiser's building blocks: PCM buffers, noise, biquad filters and the shaping helpers.
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace o17::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

float Pcm::peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

float Pcm::rms() const {
    if (samples.empty()) return 0;
    // Summed in double, because a long clip's float total would swallow small squares.
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Clamps before scaling, so samples beyond full scale do not overflow. Both signs scale by 32767:
// -1 gives -32767 and 0.5 gives 16384.
std::vector<int16_t> Pcm::toInt16() const {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

float Noise::next() {
    // xorshift32: cheap, and the same seed always gives the same clip.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto the range: 2147483648 gives 0. The state is never 0, where
    // xorshift would stick, because the constructor replaces a zero seed.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

Biquad Biquad::design(Kind kind, float hz, float q) {
    // The audio-EQ cookbook forms, normalised by a0.
    float w = kTwoPi * std::min(hz, kSampleRate * 0.45f) / kSampleRate;
    float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    // Starts as the bandpass; the other kinds replace only the b terms and share the feedback
    // terms. The frequency is capped at 9922.5 Hz, below the 11025 Hz limit of the sample rate.
    float b0 = alpha, b1 = 0, b2 = -alpha;
    if (kind == Kind::Lowpass) b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
    if (kind == Kind::Highpass) b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
    float a0 = 1 + alpha;
    Biquad f;
    f.b0_ = b0 / a0, f.b1_ = b1 / a0, f.b2_ = b2 / a0, f.a1_ = -2 * c / a0, f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::lowpass(float hz, float q) { return design(Kind::Lowpass, hz, q); }
Biquad Biquad::highpass(float hz, float q) { return design(Kind::Highpass, hz, q); }
Biquad Biquad::bandpass(float hz, float q) { return design(Kind::Bandpass, hz, q); }

// Carries the last two inputs and outputs, so each signal needs its own filter and its samples in
// order.
float Biquad::process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

namespace {
// Shared by silence() and silenceSeconds() so both round down alike; negative lengths give 0.
size_t silenceSamples(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate); }
}  // namespace

Pcm silence(float seconds) {
    Pcm p;
    p.samples.assign(silenceSamples(seconds), 0.0f);
    return p;
}

float silenceSeconds(float seconds) {
    return static_cast<float>(silenceSamples(seconds)) / static_cast<float>(kSampleRate);
}

float envelope(float t, float attack, float tau) {
    if (t < 0) return 0;
    // With an attack of 0 this branch is never taken, so there is no division by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

void normalize(Pcm& pcm, float peak) {
    float p = pcm.peak();
    // A silent or empty clip has no peak to scale by and stays as it is.
    if (p <= 0) return;
    for (float& s : pcm.samples) s *= peak / p;
}

void finish(Pcm& pcm, float drive, float peak) {
    // Saturation changes the peak, so it comes before normalising.
    for (float& s : pcm.samples) s = std::tanh(s * drive);
    normalize(pcm, peak);
    if (pcm.loops) return;  // a loop's ends meet each other, not silence
    // 88 samples, or half of a shorter clip so that the two fades do not overlap.
    size_t fade = std::min(pcm.samples.size() / 2, static_cast<size_t>(0.004f * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        pcm.samples[i] *= g;
        pcm.samples[pcm.samples.size() - 1 - i] *= g;
    }
}

void mixInto(Pcm& dst, const Pcm& src, float atSeconds, float gain) {
    // Also keeps the modulo below from dividing by zero.
    if (dst.samples.empty()) return;
    long start = std::lround(atSeconds * dst.sampleRate);
    long n = static_cast<long>(dst.samples.size());
    for (size_t i = 0; i < src.samples.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (at < 0) continue;
        if (at >= n) {
            if (!dst.loops) break;
            // In a loop of 100 samples, position 105 lands on 5.
            at %= n;
        }
        dst.samples[static_cast<size_t>(at)] += src.samples[i] * gain;
    }
}

}  // namespace o17::synth
