// SPDX-License-Identifier: MIT
// The cache of parsed scene files: a file read from it builds what parsing it builds; a changed file
// is parsed again (so its errors show); a damaged or forged entry is refused, said once and made
// again; a cache that cannot be written leaves the scenes loading.
#include "engine/core/cache_dir.h"
#include "engine/scene/scene_cache.h"
#include "engine/scene/scene_loader.h"
#include "tests/core/core_test_support.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace o17::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool sameDoc(const SceneDoc& a, const SceneDoc& b) {
    return a.entries.size() == b.entries.size() &&
           std::memcmp(a.entries.data(), b.entries.data(), a.entries.size() * sizeof(SceneDoc::Entry)) == 0 &&
           a.links == b.links && a.texts == b.texts;
}

/// A scenes folder and a cache folder of the test's own.
class SceneCacheTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "o17-scene-cache-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "scenes");
        setScenesDir((dir_ / "scenes").string());
        setSceneCacheDirectory((dir_ / "cache").string());
        Debug::clear();
    }
    void TearDown() override {
        CoreTest::TearDown();
        setSceneCacheDirectory("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / "scenes" / name) << text; }
    fs::path entryOf(const std::string& text) const { return SceneCache((dir_ / "cache").string()).pathFor(text); }
    static std::string loadError(const std::string& scene) {
        std::string error;
        return World::get().loadSceneNow(scene, error) ? "" : error;
    }
    static int probeValue() {
        GameObject* go = World::get().roots().empty() ? nullptr : World::get().roots().front();
        return go && go->getComponent<Probe>() ? go->getComponent<Probe>()->value : -1;
    }

    fs::path dir_;
};

const std::string kScene = "objects:\n  - name: P\n    components:\n      - {type: TestProbe, value: 7}\n";

TEST_F(SceneCacheTest, AnUnchangedFileIsReadFromItsEntryAndAChangedOneIsParsedWithItsErrors) {
    write("s.yaml", kScene);
    ASSERT_EQ(loadError("s"), "");
    ASSERT_TRUE(fs::is_regular_file(entryOf(kScene))) << "the parsed file is stored";
    const auto stored = fs::last_write_time(entryOf(kScene));
    ASSERT_EQ(loadError("s"), "");
    EXPECT_EQ(probeValue(), 7);
    EXPECT_EQ(fs::last_write_time(entryOf(kScene)), stored) << "read, not made again";

    // A change is a new text: its error shows with the file and the line, and nothing is stored.
    const std::string bad = kScene + "      - {type: TestProbe, value: [1, 2}\n";
    write("s.yaml", bad);
    EXPECT_EQ(loadError("s").rfind((dir_ / "scenes" / "s.yaml").string() + ":5: ", 0), 0u) << loadError("s");
    EXPECT_FALSE(fs::exists(entryOf(bad)));
    const std::string unknownField = "objects:\n  - name: P\n    components:\n      - type: TestProbe\n        nonesuch: 1\n";
    write("s.yaml", unknownField);
    for (int run = 0; run < 2; ++run)  // parsed, then from the entry: the same error
        EXPECT_EQ(loadError("s"), (dir_ / "scenes" / "s.yaml").string() + ":5: unknown field 'nonesuch' of TestProbe");
    EXPECT_TRUE(fs::exists(entryOf(unknownField)));
}

// Every entry made from a shipped scene file decodes to the doc parsing makes, only for its own text.
TEST_F(SceneCacheTest, ShippedFilesRoundTripThroughTheirEntries) {
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(std::string(O17_SOURCE_DIR) + "/scenes")) {
        if (e.path().extension() != ".yaml") continue;
        SCOPED_TRACE(e.path().string());
        const std::string text = readAll(e.path());
        SceneDoc parsed, decoded;
        int line = 0;
        std::string message;
        ASSERT_TRUE(parseSceneDoc(text, parsed, line, message)) << line << ": " << message;
        std::vector<unsigned char> entry = SceneCache::encode(text, parsed);
        ASSERT_TRUE(SceneCache::decode(text, entry.data(), entry.size(), decoded));
        EXPECT_TRUE(sameDoc(parsed, decoded));
        EXPECT_FALSE(SceneCache::decode(text + " ", entry.data(), entry.size(), decoded)) << "another text";
        ++files;
    }
    EXPECT_GT(files, 20);
}

/// A doc's payload as the cache lays it out (the entry without its header).
std::vector<unsigned char> payloadOf(const SceneDoc& doc) {
    std::vector<unsigned char> entry = SceneCache::encode("", doc);
    return {entry.begin() + 48, entry.end()};
}

struct Forgery {
    const char* what;
    void (*forge)(SceneDoc& doc);
};

// Entries whose checksum is right but whose arrays lie: each is refused before anything reads them.
TEST_F(SceneCacheTest, ForgedEntriesWithAValidChecksumAreRefused) {
    const std::string text = "a: [x, {b: c}]\n";
    SceneDoc doc;
    int line = 0;
    std::string message;
    ASSERT_TRUE(parseSceneDoc(text, doc, line, message));
    const Forgery forgeries[] = {
        {"a link to itself", [](SceneDoc& d) { d.links.back() = static_cast<uint32_t>(d.entries.size() - 1); }},
        {"a link forward", [](SceneDoc& d) { d.links.front() = static_cast<uint32_t>(d.entries.size()); }},
        {"a text past the end", [](SceneDoc& d) { d.entries.front().length = 1000; }},
        {"a list past its links", [](SceneDoc& d) { d.entries.back().length = 1000000; }},
        {"a map of 2^31 pairs", [](SceneDoc& d) { d.entries.back().length = 0x80000000u; }},
        {"an unknown kind", [](SceneDoc& d) { d.entries.front().kind = static_cast<SceneDoc::Kind>(9); }},
        {"texts out of order", [](SceneDoc& d) { d.entries.front().first = 1; }},
        {"links left over", [](SceneDoc& d) { d.links.push_back(0); }},
    };
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.what);
        SceneDoc forged = doc;
        f.forge(forged);
        std::vector<unsigned char> entry = SceneCache::seal(text, payloadOf(forged));
        SceneDoc out;
        EXPECT_FALSE(SceneCache::decode(text, entry.data(), entry.size(), out));
        EXPECT_TRUE(out.entries.empty());
    }
    // An empty file's doc is sound; its counts' spare word is not.
    SceneDoc empty, out;
    std::vector<unsigned char> none = SceneCache::encode("", empty);
    EXPECT_TRUE(SceneCache::decode("", none.data(), none.size(), out));
    std::vector<unsigned char> spare = payloadOf(empty);
    spare[12] = 0x3d;
    none = SceneCache::seal("", spare);
    EXPECT_FALSE(SceneCache::decode("", none.data(), none.size(), out));
    // Damage the checksum sees, and entries cut short.
    std::vector<unsigned char> entry = SceneCache::encode(text, doc);
    for (size_t cut : {size_t(0), size_t(10), size_t(48), entry.size() - 1})
        EXPECT_FALSE(SceneCache::decode(text, entry.data(), cut, out)) << cut;
    entry[60] ^= 1;
    EXPECT_FALSE(SceneCache::decode(text, entry.data(), entry.size(), out));
}

TEST_F(SceneCacheTest, ADamagedEntryIsSaidOnceRemovedAndMadeAgain) {
    write("s.yaml", kScene);
    ASSERT_EQ(loadError("s"), "");
    std::string bytes = readAll(entryOf(kScene));
    bytes[bytes.size() - 3] ^= 0x20;
    std::ofstream(entryOf(kScene), std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(loadError("s"), "");
    EXPECT_EQ(probeValue(), 7);
    const std::string said = "warning: scene cache: " + entryOf(kScene).string() + " is damaged; reading " +
                             (dir_ / "scenes" / "s.yaml").string() + " again";
    EXPECT_EQ(Debug::lineCount(said), 1);
    std::string again = readAll(entryOf(kScene));
    SceneDoc doc;
    EXPECT_TRUE(SceneCache::decode(kScene, reinterpret_cast<const unsigned char*>(again.data()), again.size(), doc));
    ASSERT_EQ(loadError("s"), "");
    EXPECT_EQ(Debug::lineCount(said), 1);
}

TEST_F(SceneCacheTest, ACacheThatCannotBeWrittenLeavesScenesLoading) {
    std::ofstream(dir_ / "file") << "not a folder\n";
    setSceneCacheDirectory((dir_ / "file" / "cache").string());
    write("s.yaml", kScene);
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(loadError("s"), "");
        EXPECT_EQ(probeValue(), 7);
    }
    int said = 0;
    for (const std::string& line : Debug::lines()) said += line.find("scene cache: cannot store") != std::string::npos;
    EXPECT_LE(said, 1);
}

// An alias is the value it names, counted at every use; one inside the value it names is refused.
TEST_F(SceneCacheTest, AliasesAreSharedAndOneInsideItsOwnValueIsAnError) {
    SceneDoc doc;
    int line = 0;
    std::string message;
    ASSERT_TRUE(parseSceneDoc("a: &x [1, 2, 3]\nb: [*x, *x, *x]\n", doc, line, message));
    EXPECT_EQ(doc.entries.size(), 8u) << "five texts, two lists, the root";
    DocNode b = DocNode::rootOf(doc)["b"];
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b.item(2).item(1).text(), "2");
    EXPECT_EQ(b.item(0).line(), 1);
    EXPECT_FALSE(parseSceneDoc("a: &x [1, *x]\n", doc, line, message));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(message, "an alias inside the value it names");
}

}  // namespace
}  // namespace o17::test
