// SPDX-License-Identifier: MIT
// Scene files a level designer gets wrong and files made to hurt: values that are no numbers,
// names given twice, includes that leave the scenes folder, and small files that would never finish.
// Each is refused with the file, the line and what is wrong, quickly, and the scene before runs on.
#include "tests/core/core_test_support.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace o17::test {
namespace {

namespace fs = std::filesystem;

/// A scenes folder of the test's own; files are written into it by name.
class SceneFolderTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "o17-scenes-XXXXXX").string();
        // mkdtemp writes the name it made over the X's in the buffer, so it needs a writable
        // string, and dir_ must be taken from the pattern after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        setScenesDir(dir_.string());
    }
    void TearDown() override {
        CoreTest::TearDown();
        // With an error code remove_all reports a failed removal there instead of throwing out of
        // the tear-down.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

public:
    // Makes the parent folders first, since a stream does not create them, and replaces a file of
    // the same name. The stream is a temporary that closes at the end of its statement, so a load
    // right after sees the whole text. Public because the plain functions in LimitCase call it
    // through a reference to the fixture.
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name) << text;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    /// Loads `scene`; the error, or "" when it loaded.
    static std::string loadError(const std::string& scene) {
        std::string error;
        return World::get().loadSceneNow(scene, error) ? "" : error;
    }

    fs::path dir_;
};

const char* kProbe = "objects:\n  - name: P\n    components:\n      - type: TestProbe\n";

/// A scene of one object with one component of `type` with one field written as `field`.
std::string one(const std::string& type, const std::string& field) {
    return "objects:\n  - name: A\n    components: [{type: " + type + ", " + field + "}]\n";
}

// How closely the message is compared depends on the test: as the start of the error, as the whole
// of it, or as a part found anywhere in it.
struct Refused {
    const char* what;
    std::string text;     // the scene "s.yaml"
    int line;             // where the message points
    const char* message;  // after "FILE:LINE: "
};

TEST_F(SceneFolderTest, NonFiniteNumbersBareComponentsAndNamesGivenTwiceAreErrors) {
    // A std::string, because two C strings cannot be joined with +.
    const std::string probe = kProbe;
    const Refused cases[] = {
        {"nan position", "objects:\n  - name: A\n    position: [nan, 0, 0]\n", 3,
         "position: expected three finite numbers"},
        {".nan position", "objects:\n  - name: A\n    position: [.nan, 0, 0]\n", 3,
         "position: expected three finite numbers"},
        {"infinite scale", "objects:\n  - name: A\n    scale: [1, .inf, 1]\n", 3, "scale: expected three finite numbers"},
        {"-inf rotation", "objects:\n  - name: A\n    rotation: [0, -.inf, 0]\n", 3,
         "rotation: expected three finite numbers"},
        {"nan float field", probe + "        speed: nan\n", 5,
         "field 'speed': expected a finite number, got 'nan'"},
        {"infinite float field", probe + "        speed: inf\n", 5,
         "field 'speed': expected a finite number, got 'inf'"},
        {"nan in a vector field", probe + "        offset: [0, .nan, 0]\n", 5,
         "field 'offset': expected a finite number, got '.nan'"},
        {"bare component", "objects:\n  - name: A\n    components:\n      - type: Component\n", 4,
         "type 'Component' cannot be placed"},
        {"bare behaviour", "objects:\n  - name: A\n    components:\n      - type: Behaviour\n", 4,
         "type 'Behaviour' cannot be placed"},
        {"template named twice", "templates:\n  - name: T\n  - name: T\n", 3,
         "name: a template named 'T' is already at "},
        {"object key twice", "objects:\n  - name: A\n    tag: X\n    tag: Y\n", 4, "key 'tag' given twice"},
        {"field twice", probe + "        value: 1\n        value: 2\n", 6, "key 'value' given twice"},
        {"top key twice", "objects: []\nobjects: []\n", 2, "key 'objects' given twice"},
        {"zero font size", one("Text", "fontSize: 0"), 3, "field 'fontSize' of Text: expected a number above 0, got 0"},
        {"box of no size", one("BoxCollider", "size: [0, 0, 0]"), 3,
         "field 'size' of BoxCollider: expected a size (no part below 0, not all 0), got (0,0,0)"},
        {"negative mesh size", one("MeshRenderer", "size: [1, 1, -2]"), 3,
         "field 'size' of MeshRenderer: expected a size (no part below 0, not all 0), got (1,1,-2)"},
        {"negative terrain", one("Terrain", "size: [-1, 10, 10]"), 3,
         "field 'size' of Terrain: expected a ground size (x and z above 0, y not below 0, none above 4096), got (-1,10,10)"},
        {"flat terrain", one("Terrain", "size: [200, 2.5, 0]"), 3,
         "field 'size' of Terrain: expected a ground size (x and z above 0, y not below 0, none above 4096), got (200,2.5,0)"},
        {"endless terrain", one("Terrain", "size: [1e9, 2, 200]"), 3, "field 'size' of Terrain: expected a ground size"},
        {"terrain without cells", one("Terrain", "cells: 0"), 3, "field 'cells' of Terrain: expected a count from 1 to 512, got 0"},
        {"terrain of too many cells", one("Terrain", "cells: 100000"), 3,
         "field 'cells' of Terrain: expected a count from 1 to 512, got 100000"},
        {"props without end", one("Terrain", "scatterCounts: [3, 2147483647]"), 3,
         "field 'scatterCounts' of Terrain: expected a count from 0 to 5000, got "},
        {"a horde at once", one("ZombiesManager", "tzZombieCount: 100000"), 3,
         "field 'tzZombieCount' of ZombiesManager: expected a count from 0 to 1000, got 100000"},
        {"a shot of a million pellets", one("WeaponBehaviour", "projectileCount: 1000000"), 3,
         "field 'projectileCount' of WeaponBehaviour: expected a count from 0 to 64, got 1000000"},
        {"an army too large", one("BattleSetup", "soldiers: 2147483647"), 3,
         "field 'soldiers' of BattleSetup: expected a count from 0 to 16384, got 2147483647"},
        {"unknown mesh", one("MeshRenderer", "mesh: blob"), 3, "field 'mesh' of MeshRenderer: unknown mesh 'blob'"},
        {"unknown surface", one("MeshRenderer", "surface: jelly"), 3,
         "field 'surface' of MeshRenderer: unknown surface 'jelly' (known: hard, flesh, metal, wood, earth)"},
        {"unknown touch button", one("TouchControl", "button: Fier1"), 3,
         "field 'button' of TouchControl: unknown button 'Fier1'"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        write("s.yaml", c.text);
        std::string error = loadError("s");
        std::string where = path("s.yaml") + ":" + std::to_string(c.line) + ": ";
        // Comparing the start lets a case stop before words that vary with the run, such as the
        // temporary path after "is already at ".
        EXPECT_EQ(error.rfind(where + c.message, 0), 0u) << error;
    }
    // Finite numbers in every form still load.
    write("s.yaml", probe + "        speed: -1.5e2\n        offset: [.5, 1e-3, -0]\n");
    EXPECT_EQ(loadError("s"), "");
    // A flat plane keeps a size of 0 across.
    write("s.yaml", one("MeshRenderer", "mesh: plane, size: [20, 0, 20]"));
    EXPECT_EQ(loadError("s"), "");
}

// A template that is itself an instance of another (first in the list) stands in the template list
// as the copy it became.
TEST_F(SceneFolderTest, ATemplateMadeAsAnInstanceIsUsableLikeAnyTemplate) {
    // The file is written against the order of need: G1 copies Guard, which stands below it, and
    // Guard copies Soldier, which stands lower still.
    write("s.yaml", R"(objects:
  - instance: Guard
    name: G1
templates:
  - instance: Soldier
    name: Guard
    components:
      - {type: TestProbe, value: 3}
  - name: Soldier
    components:
      - {type: TestProbe, value: 9, target: /Soldier/Head}
    children:
      - name: Head
)");
    ASSERT_EQ(loadError("s"), "");
    GameObject* guard = findTemplate("Guard");
    ASSERT_NE(guard, nullptr);
    // Guard's own 3 wins over the 9 it copied from Soldier.
    EXPECT_EQ(guard->getComponent<Probe>()->value, 3);
    ASSERT_NE(guard->transform().find("Head"), nullptr);
    GameObject* g1 = World::get().roots().front();
    EXPECT_EQ(g1->name, "G1");
    EXPECT_EQ(g1->getComponent<Probe>()->value, 3);
    // The path was written as /Soldier/Head. After two copies, Soldier to Guard and Guard to G1,
    // it has to point at G1's own Head, not at the part of either template.
    EXPECT_EQ(g1->getComponent<Probe>()->target.get(), g1->transform().find("Head")->gameObject());
    // A copy made while the game runs must start from the same finished template as one made by
    // the loader.
    GameObject* copy = instantiate(*guard, Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_EQ(copy->getComponent<Probe>()->value, 3);
    frames(1);
}

// Object keys read their values as YAML writes them; a value of another kind names the key.
TEST_F(SceneFolderTest, ObjectKeysTakeYamlsFormsAndNameTheKeyOfAWrongOne) {
    // One row sets one key; the other column then holds the default, which is active and layer 0.
    struct Read {
        const char* keys;
        bool active;
        int layer;
    };
    // The layers show three ways to write a number: 0x1F is 16 + 15 = 31, the highest layer there
    // is; 010 is octal, so 8 and not 10; and the space after 7 is ignored.
    const Read reads[] = {
        {"active: yes", true, 0}, {"active: No", false, 0}, {"active: OFF", false, 0}, {"active: True", true, 0},
        {"layer: 0x1F", true, 31}, {"layer: 010", true, 8}, {"layer: 7 ", true, 7},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.keys);
        write("s.yaml", std::string("objects:\n  - name: A\n    ") + r.keys + "\n");
        ASSERT_EQ(loadError("s"), "");
        GameObject* a = World::get().roots().front();
        EXPECT_EQ(a->activeSelf(), r.active);
        EXPECT_EQ(a->layer, r.layer);
    }
    const Refused refused[] = {
        {"a maybe", "objects:\n  - name: A\n    active: maybe\n", 3, "active: expected true or false"},
        {"mixed case", "objects:\n  - name: A\n    active: tRUE\n", 3, "active: expected true or false"},
        {"a fraction", "objects:\n  - name: A\n    layer: 1.5\n", 3, "layer: expected an integer"},
        {"a list as tag", "objects:\n  - name: A\n    tag: [a]\n", 3, "tag: expected a name"},
        {"a map as name", "objects:\n  - name: {a: 1}\n", 2, "name: expected a name"},
        {"a call with another key",
         "objects:\n  - name: A\n    components:\n      - type: TestProbe\n        onPing:\n          - target: /A\n"
         "            op: Add\n            when: now\n",
         8, "field 'onPing': a call takes target:, op: and args:, not 'when'"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        write("s.yaml", c.text);
        // The whole message must match here, so text added after it fails the test too.
        EXPECT_EQ(loadError("s"), path("s.yaml") + ":" + std::to_string(c.line) + ": " + c.message);
    }
}

// A template copied inside an earlier one before its own turn comes is made ready first, also when
// it is itself an instance (its copy is what is copied; the placeholder it was is gone by then).
TEST_F(SceneFolderTest, ATemplateUsedBeforeItsTurnIsReadyWhenCopied) {
    // Squad comes first but needs Guard, which needs Soldier, the last in the list. Making Squad
    // must therefore finish both others first, in the reverse of file order.
    write("s.yaml", R"(objects:
  - instance: Squad
    name: S1
templates:
  - name: Squad
    children:
      - {name: A, instance: Guard}
      - {name: B, instance: Guard, components: [{type: TestProbe, value: 5}]}
  - instance: Soldier
    name: Guard
    components:
      - {type: TestProbe, value: 3}
  - name: Soldier
    components:
      - {type: TestProbe, value: 9, target: /Soldier/Head}
    children:
      - name: Head
)");
    ASSERT_EQ(loadError("s"), "");
    GameObject* squad = World::get().roots().front();
    // Stops the test before the loop indexes a child that is not there.
    ASSERT_EQ(squad->children().size(), 2u);
    // A takes Guard's 3 and B sets its own 5. A 9 would mean that Soldier had been copied without
    // Guard's change.
    const int values[] = {3, 5};
    for (size_t i = 0; i < 2; ++i) {
        GameObject* member = squad->children()[i];
        EXPECT_EQ(member->name, i == 0 ? "A" : "B");
        EXPECT_EQ(member->getComponent<Probe>()->value, values[i]);
        ASSERT_NE(member->transform().find("Head"), nullptr);
        // A and B are copies of one template, yet each target must lead to the Head under its own
        // member.
        EXPECT_EQ(member->getComponent<Probe>()->target.get(), member->transform().find("Head")->gameObject());
    }
    frames(1);
}

// A value of the wrong kind inside an included file is reported in that file, naming the key.
TEST_F(SceneFolderTest, ErrorsInsideAnIncludedFileNameThatFile) {
    const std::string top = "objects:\n  - name: Top\n    children:\n      - include: parts/inner.yaml\n";
    const Refused cases[] = {
        {"a list as type", "objects:\n  - name: A\n    components:\n      - type: [TestProbe]\n", 4, "type: expected a type name"},
        {"a map as instance", "objects:\n  - name: A\n    instance: {x: 1}\n", 3, "instance: expected a template name"},
        {"a list as key", "objects:\n  - name: A\n    [k]: 1\n", 3, "expected a name as key"},
        {"a list as event target",
         "objects:\n  - name: A\n    components:\n      - type: TestProbe\n        onPing:\n          - {target: [/A], "
         "op: Add}\n",
         6, "field 'onPing': target: expected a path"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        write("s.yaml", top);
        write("parts/inner.yaml", c.text);
        std::string error = loadError("s");
        std::string where = path("parts/inner.yaml") + ":" + std::to_string(c.line) + ": ";
        EXPECT_EQ(error.rfind(where, 0), 0u) << error;
        // The place was checked above as the start of the error, so here it is enough that the
        // words occur somewhere after it.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Only scene files inside the scenes folder are read; the content of any other file never shows.
TEST_F(SceneFolderTest, IncludesStayInsideTheScenesFolder) {
    // The checks below search the messages for the word "secret" from this text; changing it here
    // means changing it there.
    const std::string secret = "root:$6$secret-hash:19000:0:99999:7:::";
    // Lies beside the test's folder and takes its unique name, so that tests run side by side do
    // not share it. The ending is that of a scene file, which leaves the location as the reason to
    // refuse it.
    const fs::path outside = dir_.parent_path() / (dir_.filename().string() + "-outside.yaml");
    std::ofstream(outside) << secret << "\n";
    // The opposite case: inside the folder, but not a scene file by its ending.
    write("notes.txt", secret + "\n");
    fs::create_directories(dir_ / "linked");
    // The link has a proper name and place, and only following it shows that the file lies
    // outside.
    fs::create_symlink(outside, dir_ / "linked" / "away.yaml");
    // Covers a climb with "..", an absolute path, a link, a climb that first enters a real folder,
    // a wrong kind of file, and system paths given both ways.
    const std::string escapes[] = {
        "../" + outside.filename().string(), outside.string(), "linked/away.yaml", "linked/../../" +
        outside.filename().string(), "notes.txt", "/etc/passwd", "../../../../../../../../etc/passwd",
    };
    for (const std::string& rel : escapes) {
        SCOPED_TRACE(rel);
        write("s.yaml", "objects:\n  - include: " + rel + "\n");
        std::string error = loadError("s");
        // The message repeats the include as written in the file and not the path it resolves to.
        EXPECT_EQ(error, path("s.yaml") + ":2: include: '" + rel + "' is not a scene file inside the scenes folder");
        EXPECT_EQ(error.find("secret"), std::string::npos);
    }
    // A scene asked for by name leaves the folder no more than an include does.
    EXPECT_NE(loadError("../" + outside.stem().string()).find("is not inside the scenes folder"), std::string::npos);
    EXPECT_EQ(loadError("linked/away").find("secret"), std::string::npos);
    // The tear-down removes dir_ alone, and this file is not in it.
    fs::remove(outside);
    // Inside the folder, folders and links that stay inside are fine.
    write("parts/a.yaml", kProbe);
    // The include below goes up with ".." and through this link but ends at parts/a.yaml. What
    // counts is where a path ends, not that it contains such steps.
    fs::create_symlink(dir_ / "parts", dir_ / "alias");
    write("s.yaml", "objects:\n  - include: parts/../alias/a.yaml\n");
    EXPECT_EQ(loadError("s"), "");
}

std::string repeated(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
}

// Ten aliases of ten aliases of ... of `leaf`: a few kilobytes that name 10^levels objects.
std::string aliasBomb(int levels, const std::string& leaf) {
    // The leaf gets the anchor a0, and the levels after it refer backwards, since YAML wants an
    // anchor before its aliases. They are children of a template, so the limit has to hold even
    // for objects that no instance asks for.
    std::string text = "templates:\n  - name: Holder\n    children:\n      - &a0 " + leaf + "\n";
    // Nine aliases with a comma and one without make a list of ten. Level 1 thus stands for 10
    // leaves and level 2 for 100; the 8 levels used below stand for 100 million.
    for (int i = 1; i <= levels; ++i)
        text += "      - &a" + std::to_string(i) + " {name: L" + std::to_string(i) + ", children: [" +
                repeated("*a" + std::to_string(i - 1) + ", ", 9) + "*a" + std::to_string(i - 1) + "]}\n";
    return text;
}

// The functions are plain pointers, so the lambdas can capture nothing and get the fixture as
// their argument.
struct LimitCase {
    const char* what;
    void (*make)(SceneFolderTest& t);
    const char* message;  // part of the error
};

TEST_F(SceneFolderTest, SmallFilesThatWouldNeverFinishHitALimitThatNamesItself) {
    const LimitCase cases[] = {
        {"aliases of aliases as objects", [](SceneFolderTest& t) { t.write("s.yaml", aliasBomb(8, "{name: X}")); },
         "objects in the scene"},
        {"aliases of aliases as values",
         [](SceneFolderTest& t) {
             // Ten thousand objects, each with a thousand references.
             std::string refs = "[" + repeated("/P, ", 999) + "/P]";
             // The settings entry comes first because it defines the anchor that the leaf uses.
             // With 4 levels this is 10,000 objects of 1,000 references, 10 million values, and
             // the limit on values is the one that must answer, not the one on objects.
             t.write("s.yaml", "objects:\n  - name: P\nsettings:\n  refs: &refs " + refs + "\n" +
                                   aliasBomb(4, "{name: X, components: [{type: TestProbe, group: *refs}]}"));
         },
         "values (aliases that expand too far?)"},
        {"includes of includes",
         [](SceneFolderTest& t) {
             // From s.yaml to f6 the includes come to 1 + 10 + 100 and so on up to a million. Ten
             // in a file and a chain of seven stay below the two other include limits, so the
             // total is what stops it.
             for (int i = 0; i < 6; ++i)
                 t.write("f" + std::to_string(i) + ".yaml",
                         "objects:\n" + repeated("  - include: f" + std::to_string(i + 1) + ".yaml\n", 10));
             t.write("f6.yaml", "objects:\n  - {name: Leaf}\n");
             t.write("s.yaml", "objects:\n  - include: f0.yaml\n");
         },
         "include: more than 4096 in the scene"},
        {"a long include chain",
         [](SceneFolderTest& t) {
             // One include in each file and about forty in all, so nothing but the depth of the
             // chain can reach its limit.
             for (int i = 0; i < 40; ++i)
                 t.write("c" + std::to_string(i) + ".yaml", "objects:\n  - include: c" + std::to_string(i + 1) + ".yaml\n");
             t.write("c40.yaml", "objects: []\n");
             t.write("s.yaml", "objects:\n  - include: c0.yaml\n");
         },
         "include: more than 16 deep"},
        {"a wide include",
         [](SceneFolderTest& t) {
             t.write("w.yaml", "objects: []\n");
             // 300 is above the 256 for one file but far below the 4096 for the scene, and the
             // included file is empty, so no other limit comes into play.
             t.write("s.yaml", "objects:\n" + repeated("  - include: w.yaml\n", 300));
         },
         "include: more than 256 in one file"},
        {"deep children",
         [](SceneFolderTest& t) {
             std::string text = "objects:\n";
             std::string indent = "  ";
             // Each round puts one object inside the one before, four spaces further in. With Last
             // that makes 81 levels, against 64 allowed.
             for (int i = 0; i < 80; ++i) {
                 text += indent + "- name: N" + std::to_string(i) + "\n" + indent + "  children:\n";
                 indent += "    ";
             }
             t.write("s.yaml", text + indent + "- name: Last\n");
         },
         "objects nested more than 64 deep"},
        {"deep lists",
         [](SceneFolderTest& t) {
             t.write("s.yaml", std::string(kProbe) + "        group: " + std::string(5000, '[') + "/P" +
                                   std::string(5000, ']') + "\n");
         },
         "s.yaml:5: nested more than 64 deep"},
        {"a long name",
         [](SceneFolderTest& t) { t.write("s.yaml", "objects:\n  - name: " + std::string(70000, 'n') + "\n"); },
         "a text longer than 65536 characters"},
        {"a long field text",
         [](SceneFolderTest& t) {
             // The same limit as for the name above, reached through a field's value instead of an
             // object key.
             t.write("s.yaml", std::string(kProbe) + "        label: " + std::string(70000, 'x') + "\n");
         },
         "a text longer than 65536 characters"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder but keeps it, as the loader still reads from it. A case then cannot
        // lean on an include left by an earlier one.
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        c.make(*this);
        // Taken after the files are written, so the time measured is that of the load alone.
        auto started = std::chrono::steady_clock::now();
        std::string error = loadError("s");
        // Prints no more than 300 characters, as an error could carry one of the very long texts.
        EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 300);
        EXPECT_EQ(error.rfind(dir_.string(), 0), 0u) << "names the file: " << error.substr(0, 300);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "gave up in time";
        // This test loads no good scene before, so a root found here could come only from a
        // refused file.
        EXPECT_TRUE(World::get().roots().empty());
    }
}

}  // namespace
}  // namespace o17::test
