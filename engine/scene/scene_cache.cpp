// SPDX-License-Identifier: MIT
// Implements the on-disk cache of parsed scene files: an entry is a header (what text it was made
// from, the payload's size and checksum) and the doc's three arrays as they stand in memory.
#include "engine/scene/scene_cache.h"

#include "engine/core/cache_dir.h"
#include "engine/core/scenes_dir.h"
#include "platform/log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace o17 {
namespace {

namespace fs = std::filesystem;

// Eight characters without a closing zero, hence memcpy and memcmp rather than string calls.
// Changing them after a change of layout makes decode() refuse older entries, which load() then
// removes and read() makes again.
constexpr char kMagic[8] = {'O', '1', '7', 'S', 'C', 'N', '0', '1'};
constexpr size_t kMaxEntryBytes = 64u << 20;  ///< eight times the largest scene file, and more
constexpr size_t kMaxEntries = 256;           ///< files kept; the oldest go first

// Stored as raw memory, so the numbers are in the machine's own byte order; entries are meant for
// the machine that wrote them.
struct Header {
    char magic[8];
    uint64_t key;     ///< the text's FNV-1a hash, also the file's name
    uint64_t key2;    ///< a second hash of the text, of another kind
    uint64_t length;  ///< the text's length
    uint64_t payload;
    // FNV-1a of the payload alone, the header not included.
    uint64_t checksum;
};

/// The payload's first bytes: how many entries, links and text bytes follow, in that order.
struct Counts {
    uint32_t entries, links, texts, unused;
};

// Each size equals the sum of its fields (the header is 8 + 5 * 8 = 48), so there is no padding
// and the structs can be copied to and from the file byte for byte.
static_assert(sizeof(SceneDoc::Entry) == 16 && sizeof(Counts) == 16 && sizeof(Header) == 48);

// Mixes eight bytes at a time, seeded with the length. A text of 20 bytes gives two full words,
// then its last 4 bytes filled up with zeros; the length in the seed tells that filling from real
// zero bytes.
uint64_t secondHash(const std::string& text) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ text.size();
    size_t i = 0;
    for (uint64_t w = 0; i + 8 <= text.size(); i += 8) {
        std::memcpy(&w, text.data() + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    uint64_t w = 0;
    std::memcpy(&w, text.data() + i, text.size() - i);
    h = (h ^ w) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 29);
}

// Fills in what follows from the text alone. payload and checksum stay 0 until seal() sets them,
// so decode() must not compare those two with this header.
Header headerFor(const std::string& text) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = fnv1a64(text.data(), text.size());
    h.key2 = secondHash(text);
    h.length = text.size();
    return h;
}

// Copies the items as they lie in memory, so T must be a plain type without pointers.
template <class T>
void append(std::vector<unsigned char>& out, const T* items, size_t count) {
    const auto* p = reinterpret_cast<const unsigned char*>(items);
    out.insert(out.end(), p, p + count * sizeof(T));
}

/// Copies `count` items from `bytes` (of any alignment) into `out`; where the next ones start.
template <class T>
const unsigned char* copyOut(const unsigned char* bytes, size_t count, std::vector<T>& out) {
    out.resize(count);
    // An empty vector's data() may be null, which memcpy does not accept even for zero bytes.
    if (count) std::memcpy(out.data(), bytes, count * sizeof(T));
    return bytes + count * sizeof(T);
}

/// Checks the entries in order: each one's text or links follow the one before's, and every link
/// names an earlier entry, so the check is linear and the values never contain themselves.
bool entriesSound(const SceneDoc& doc) {
    // Running totals of the text bytes and links claimed so far. For the map {a: b} they end at 2
    // and 2: two scalars of one byte each, then a map of one pair with the links 0 and 1.
    uint64_t text = 0, link = 0;
    for (size_t i = 0; i < doc.entries.size(); ++i) {
        const SceneDoc::Entry& e = doc.entries[i];
        if (e.quoted > 1 || e.unused != 0) return false;
        switch (e.kind) {
            case SceneDoc::Kind::Null:
                if (e.first != 0 || e.length != 0) return false;
                break;
            case SceneDoc::Kind::Scalar:
                // Compares with what is left instead of adding first; text never exceeds the
                // total, so the subtraction cannot wrap.
                if (e.first != text || e.length > doc.texts.size() - text) return false;
                text += e.length;
                break;
            case SceneDoc::Kind::Sequence:
            case SceneDoc::Kind::Map: {
                // Counted in 64 bits, because doubling a damaged length of 0x80000000 in 32 bits
                // would give 0 and pass.
                const uint64_t items = e.kind == SceneDoc::Kind::Map ? 2ull * e.length : e.length;
                if (e.first != link || items > doc.links.size() - link) return false;
                for (size_t k = static_cast<size_t>(link); k < link + items; ++k)
                    if (doc.links[k] >= i) return false;
                link += items;
                break;
            }
            // The kind is a byte copied from the file and may hold a value the enum does not name.
            default: return false;
        }
    }
    // Nothing may be left over: every text byte and link has to belong to an entry.
    return text == doc.texts.size() && link == doc.links.size();
}

}  // namespace

SceneCache::SceneCache(std::string directory) : directory_(std::move(directory)) {}

std::string SceneCache::defaultDirectory() { return userCacheDir("scenes"); }

// The name is the same hash as Header::key, padded to 16 hex digits. Texts that share it would
// share a file, and decode() tells them apart by key2 and the length.
std::string SceneCache::pathFor(const std::string& text) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.scene",
                  static_cast<unsigned long long>(fnv1a64(text.data(), text.size())));
    return directory_ + "/" + name;
}

std::vector<unsigned char> SceneCache::seal(const std::string& text, const std::vector<unsigned char>& payload) {
    Header h = headerFor(text);
    h.payload = payload.size();
    h.checksum = fnv1a64(payload.data(), payload.size());
    std::vector<unsigned char> out;
    append(out, &h, 1);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// The order of counts, entries, links and texts is the one decode() reads back, so both must
// change together.
std::vector<unsigned char> SceneCache::encode(const std::string& text, const SceneDoc& doc) {
    Counts c{static_cast<uint32_t>(doc.entries.size()), static_cast<uint32_t>(doc.links.size()),
             static_cast<uint32_t>(doc.texts.size()), 0};
    std::vector<unsigned char> payload;
    payload.reserve(sizeof c + doc.entries.size() * sizeof(SceneDoc::Entry) + doc.links.size() * 4 + doc.texts.size());
    append(payload, &c, 1);
    append(payload, doc.entries.data(), doc.entries.size());
    append(payload, doc.links.data(), doc.links.size());
    append(payload, doc.texts.data(), doc.texts.size());
    return seal(text, payload);
}

bool SceneCache::decode(const std::string& text, const unsigned char* bytes, size_t length, SceneDoc& doc) {
    // Cleared first, and again if the last check fails, so the caller gets an empty doc whenever
    // this returns false.
    doc = {};
    Header h{};
    Counts c{};
    // At least 48 + 16 = 64 bytes, which also keeps length - sizeof h below from wrapping.
    if (length < sizeof h + sizeof c) return false;
    std::memcpy(&h, bytes, sizeof h);
    const Header want = headerFor(text);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != want.key || h.key2 != want.key2 ||
        h.length != want.length || h.payload != length - sizeof h)
        return false;
    const unsigned char* payload = bytes + sizeof h;
    if (fnv1a64(payload, length - sizeof h) != h.checksum) return false;
    std::memcpy(&c, payload, sizeof c);
    // Worked out in 64 bits, where three 32-bit counts cannot overflow. With 3 entries, 2 links
    // and 2 text bytes it is 16 + 48 + 8 + 2 = 74. It must match the payload exactly before
    // anything is copied, so the counts can neither cause a huge allocation nor a read past the
    // end.
    const uint64_t need = sizeof c + uint64_t(c.entries) * sizeof(SceneDoc::Entry) + uint64_t(c.links) * 4 + c.texts;
    if (need != h.payload || c.unused != 0) return false;
    const unsigned char* p = payload + sizeof c;
    p = copyOut(p, c.entries, doc.entries);
    p = copyOut(p, c.links, doc.links);
    doc.texts.assign(reinterpret_cast<const char*>(p), c.texts);
    if (entriesSound(doc)) return true;
    doc = {};
    return false;
}

bool SceneCache::read(const std::string& file, const std::string& text, SceneDoc& doc, std::string& error) const {
    // Only a miss or a damaged entry goes on to the parser. Whether save() succeeds does not
    // change the result.
    if (load(file, text, doc)) return true;
    int line = 0;
    std::string message;
    if (!parseSceneDoc(text, doc, line, message)) {
        error = file + ":" + std::to_string(line) + ": " + message;
        return false;
    }
    save(text, doc);
    return true;
}

bool SceneCache::load(const std::string& file, const std::string& text, SceneDoc& doc) const {
    if (directory_.empty()) return false;
    const std::string path = pathFor(text);
    std::error_code ec;
    // Looks at the path itself without following a link, so a link that leads nowhere counts as a
    // damaged entry and is removed below. A plain miss returns without a warning.
    if (!fs::exists(fs::symlink_status(path, ec))) return false;
    std::string bytes, error;
    if (readDataFile(path, kMaxEntryBytes, bytes, error) &&
        decode(text, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), doc))
        return true;
    if (!fs::exists(fs::symlink_status(path, ec))) return false;  // another game pruned it meanwhile
    Debug::warning("scene cache: " + path + " is damaged; reading " + file + " again");
    fs::remove(path, ec);
    return false;
}

void SceneCache::save(const std::string& text, const SceneDoc& doc) const {
    if (directory_.empty()) return;
    // Shared by all caches of the process, so the warning appears once rather than at each scene
    // load.
    static bool failureSaid = false;
    std::error_code ec;
    fs::create_directories(directory_, ec);
    const std::string path = pathFor(text);
    // A name of this process's own: two games storing one entry never write into one file.
    const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    const std::vector<unsigned char> entry = encode(text, doc);
    bool written = false;
    {
        // The entry is written under the temporary name, and the block closes the file before it
        // is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(entry.data()), static_cast<std::streamsize>(entry.size()));
        written = bool(out);
    }
    // The rename replaces an older entry in one step, so another game reading this path finds
    // either the old file or the new one.
    if (written) fs::rename(temp, path, ec);
    if (!written || ec) {
        fs::remove(temp, ec);
        if (!failureSaid)
            Debug::warning("scene cache: cannot store parsed scene files in " + directory_ +
                           "; they are parsed at every load");
        failureSaid = true;
        return;
    }
    // Runs only after a successful store, the one step that adds an entry.
    pruneOldest();
}

void SceneCache::pruneOldest() const {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    // Temporary files end in .tmp and are passed over, so another process's unfinished entry is
    // not removed.
    for (const auto& e : fs::directory_iterator(directory_, ec))
        if (e.path().extension() == ".scene") entries.emplace_back(e.last_write_time(ec), e.path());
    if (entries.size() <= kMaxEntries) return;
    std::sort(entries.begin(), entries.end());
    // Prunes down to three quarters of the limit: at 257 entries the oldest 65 go and 192 stay, so
    // the next 64 new ones need no pruning. Age is the time of writing; reading an entry does not
    // renew it.
    for (size_t i = 0; i + kMaxEntries * 3 / 4 < entries.size(); ++i) fs::remove(entries[i].second, ec);
}

}  // namespace o17
