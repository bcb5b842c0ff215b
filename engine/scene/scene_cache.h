// SPDX-License-Identifier: MIT
// Engine-internal: scene files parsed once and kept on disk under the hash of their text, so an
// unchanged file is read without parsing its YAML again. A changed file has another key and is
// parsed (its errors are never hidden: only a file that parsed is stored).
#pragma once

#include "engine/scene/scene_doc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace o17 {

class SceneCache {
public:
    /// `directory` "" turns the cache off.
    explicit SceneCache(std::string directory);

    /// The usual place: $XDG_CACHE_HOME/outpost17/scenes (or ~/.cache/outpost17/scenes).
    static std::string defaultDirectory();

    /// The doc of `text`, the content of `file`: the stored one when it is there and sound (a
    /// damaged entry is said in one line and made again), else parsed and stored. False with
    /// `error` "file:line: what" when the text does not parse.
    bool read(const std::string& file, const std::string& text, SceneDoc& doc, std::string& error) const;

    /// The doc in an entry's bytes (`length` long) made from `text`; false when they are damaged or
    /// were made from another text. Every count, index and range is checked against `length`.
    static bool decode(const std::string& text, const unsigned char* bytes, size_t length, SceneDoc& doc);
    /// The entry of `doc`, parsed from `text`.
    static std::vector<unsigned char> encode(const std::string& text, const SceneDoc& doc);
    /// An entry for `text` around `payload` (a doc's arrays as encode lays them out), sound or not:
    /// how the fuzzer reaches past the key and the checksum.
    static std::vector<unsigned char> seal(const std::string& text, const std::vector<unsigned char>& payload);

    std::string pathFor(const std::string& text) const;
    const std::string& directory() const { return directory_; }

private:
    bool load(const std::string& file, const std::string& text, SceneDoc& doc) const;
    void save(const std::string& text, const SceneDoc& doc) const;
    void pruneOldest() const;

    std::string directory_;
};

}  // namespace o17
