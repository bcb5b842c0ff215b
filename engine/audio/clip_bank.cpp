// SPDX-License-Identifier: MIT
// Implements the clip bank: the game's audio clips by name, synthesised on first use and kept.
#include "engine/audio/clip_bank.h"

#include "platform/audio.h"

#include <functional>
#include <map>
#include <memory>

namespace o17::audio {

namespace {

using Generator = std::function<synth::Pcm()>;

/// A clip's name, how it is made and, where that is cheap, its length without making it (the
/// music loops take a tenth of a second to render; a level that never sounds them, headless or
/// with the sound off, need not).
struct ClipEntry {
    std::string name;
    Generator generate;
    std::function<float()> seconds;
};

const std::vector<ClipEntry>& generators() {
    static const std::vector<ClipEntry> table = [] {
        std::vector<ClipEntry> t = {
            {"rifle_shot", [] { return synth::gunshot(synth::Gun::Rifle); }, {}},
            {"sniper_shot", [] { return synth::gunshot(synth::Gun::Sniper); }, {}},
            {"smg_shot", [] { return synth::gunshot(synth::Gun::Smg); }, {}},
            {"button_click", synth::buttonClick, {}},
            {"bullet_hit", [] { return synth::bulletHit(); }, {}},
            {"bullet_hit_flesh", [] { return synth::bulletHit(synth::HitSurface::Flesh); }, {}},
            {"bullet_hit_metal", [] { return synth::bulletHit(synth::HitSurface::Metal); }, {}},
            {"bullet_hit_wood", [] { return synth::bulletHit(synth::HitSurface::Wood); }, {}},
            {"bullet_hit_earth", [] { return synth::bulletHit(synth::HitSurface::Earth); }, {}},
            {"explosion", synth::explosion, {}},
            {"music_action", [] { return synth::musicLoop(1); }, [] { return synth::musicLoopSeconds(1); }},
            {"music_sniper", [] { return synth::musicLoop(2); }, [] { return synth::musicLoopSeconds(2); }},
        };
        for (int i = 1; i <= 4; ++i) t.push_back({"footstep_" + std::to_string(i), [i] { return synth::footstep(i); }, {}});
        for (const std::string& line : synth::voiceLineNames())
            t.push_back({"voice_" + line, [line] { return synth::voiceLine(line); }, {}});
        return t;
    }();
    return table;
}

const ClipEntry* entryOf(const std::string& name) {
    for (const ClipEntry& e : generators())
        if (e.name == name) return &e;
    return nullptr;
}

std::map<std::string, std::unique_ptr<synth::Pcm>>& made() {
    static std::map<std::string, std::unique_ptr<synth::Pcm>> clips;
    return clips;
}

}  // namespace

const synth::Pcm* clipPcm(const std::string& name) {
    auto it = made().find(name);
    if (it != made().end()) return it->second.get();
    const ClipEntry* e = entryOf(name);
    return e ? (made()[name] = std::make_unique<synth::Pcm>(e->generate())).get() : nullptr;
}

bool clipExists(const std::string& name) { return entryOf(name) != nullptr; }

float clipSeconds(const std::string& name) {
    const ClipEntry* e = entryOf(name);
    if (!e) return 0.0f;
    if (e->seconds && !made().count(name)) return e->seconds();
    return clipPcm(name)->seconds();
}

const std::vector<std::string>& clipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ClipEntry& e : generators()) out.push_back(e.name);
        return out;
    }();
    return names;
}

}  // namespace o17::audio

namespace o17::AudioClips {

bool exists(const std::string& name) { return audio::clipExists(name); }

float length(const std::string& name) { return audio::clipSeconds(name); }

std::vector<std::string> names() { return audio::clipNames(); }

}  // namespace o17::AudioClips
