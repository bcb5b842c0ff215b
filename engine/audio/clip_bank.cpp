/*
 * Maps clip names to synthesiser functions and caches the samples they make. The generator table
 * is built once and fixes the order of the names. clipPcm fills the cache at the first request for
 * a clip, and exists and length both go through it, so even asking whether a name exists
 * synthesises that clip.
 */
#include "engine/audio/clip_bank.h"

#include "platform/audio.h"

#include <functional>
#include <map>
#include <memory>

namespace o17::audio {

namespace {

using Generator = std::function<synth::Pcm()>;

const std::vector<std::pair<std::string, Generator>>& generators() {
    static const std::vector<std::pair<std::string, Generator>> table = [] {
        std::vector<std::pair<std::string, Generator>> t = {
            {"rifle_shot", [] { return synth::gunshot(synth::Gun::Rifle); }},
            {"sniper_shot", [] { return synth::gunshot(synth::Gun::Sniper); }},
            {"smg_shot", [] { return synth::gunshot(synth::Gun::Smg); }},
            {"button_click", synth::buttonClick},
            {"bullet_hit", synth::bulletHit},
            {"explosion", synth::explosion},
            {"music_action", [] { return synth::musicLoop(1); }},
            {"music_sniper", [] { return synth::musicLoop(2); }},
        };
        // The index and the line name are captured by value, because the generators run after
        // these loops have ended.
        for (int i = 1; i <= 4; ++i) t.push_back({"footstep_" + std::to_string(i), [i] { return synth::footstep(i); }});
        for (const std::string& line : synth::voiceLineNames())
            t.push_back({"voice_" + line, [line] { return synth::voiceLine(line); }});
        return t;
    }();
    return table;
}

}  // namespace

const synth::Pcm* clipPcm(const std::string& name) {
    // Entries are never removed and each sits behind its own pointer, so a returned address stays
    // valid as the map grows.
    static std::map<std::string, std::unique_ptr<synth::Pcm>> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second.get();
    for (const auto& [n, generate] : generators())
        if (n == name) return (made[name] = std::make_unique<synth::Pcm>(generate())).get();
    // Unknown names are not cached; each request for one walks the whole table again.
    return nullptr;
}

const std::vector<std::string>& clipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [n, g] : generators()) out.push_back(n);
        return out;
    }();
    return names;
}

}  // namespace o17::audio

namespace o17::AudioClips {

bool exists(const std::string& name) { return audio::clipPcm(name) != nullptr; }

float length(const std::string& name) {
    const synth::Pcm* pcm = audio::clipPcm(name);
    return pcm ? pcm->seconds() : 0.0f;
}

std::vector<std::string> names() { return audio::clipNames(); }

}  // namespace o17::AudioClips
