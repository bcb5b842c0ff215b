// SPDX-License-Identifier: MIT
// Reads scene files (docs/scene-format.md) into staged objects, then hands them to the world.
#include "engine/scene/scene_loader.h"

#include "engine/core/scene_paths.h"
#include "engine/core/world.h"
#include "engine/scene/scene_cache.h"
#include "engine/scene/scene_doc.h"
#include "platform/log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>

namespace o17 {
namespace {

namespace fs = std::filesystem;

/// A scene-file error: "file:line: message".
struct LoadError {
    std::string text;
};

// What one scene (with its includes) may hold. Small hostile files would otherwise never finish:
// aliases that expand to billions of values, includes that multiply.
constexpr size_t kMaxFileBytes = 8u << 20;
constexpr size_t kMaxIncludeDepth = 16;
constexpr int kMaxIncludesPerFile = 256;
constexpr int kMaxIncludes = 4096;
constexpr size_t kMaxObjects = 100000;
constexpr size_t kMaxValues = 2000000;  ///< YAML values read, aliases counted at every use
constexpr size_t kMaxTextLength = 65536;
constexpr int kMaxNesting = 64;  ///< children in children

/// A finite number written in full ("1.5", "-2e3"); NaN and infinity are not positions or speeds.
bool parseFiniteFloat(const std::string& s, float& out) {
    // stof reads as far as it can, so the count of used characters must equal the length: "1.5x"
    // uses 3 of 4 and fails. "1e99" is out of range and throws, as does an empty text; "nan"
    // parses and is caught by isfinite.
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

/// The parsed scene files kept between runs (docs/scene-format.md).
SceneCache& sceneCache() {
    static SceneCache cache(SceneCache::defaultDirectory());
    return cache;
}

struct PendingFields {
    Component* component;
    DocNode node;
    std::string file;
};

/// The owner of what is pending: a template (its index in the template list) or the scene.
constexpr size_t kInScene = SIZE_MAX;

struct PendingInstance {
    GameObject* placeholder;
    std::string templateName;
    DocNode node;
    std::string file;
    size_t owner;  ///< the template the placeholder stands in, or kInScene
    size_t slot;   ///< the placeholder's place among its parent's children, or in its root list
    bool done = false;  ///< the placeholder is replaced
};

/// What a template needs before it is copied: the instances inside it, then its components' fields
/// (which may point into them), each in the order the files give them. Kept per template, so that
/// preparing one never looks at another's.
struct TemplateWork {
    std::vector<size_t> instances;  ///< indices into the pending instances
    std::vector<PendingFields> fields;
    enum class State { Waiting, Preparing, Ready } state = State::Waiting;
};

class Builder {
public:
    explicit Builder(BuiltScene& out) : out_(out) {}

    void loadFile(const std::string& rel, GameObject* parent, bool asTemplates) {
        std::string file = fileOf(rel);
        std::string text, error;
        if (!readDataFile(file, kMaxFileBytes, text, error)) throw LoadError{error};
        // The docs stay until the scene is built: what is pending points into them.
        SceneDoc& doc = *docs_.emplace_back(std::make_unique<SceneDoc>());
        if (!sceneCache().read(file, text, doc, error)) throw LoadError{error};
        DocNode root = DocNode::rootOf(doc);
        includeStack_.insert(file);
        fanOut_.push_back(0);
        if (root && !root.isMap() && !root.isNull()) throw LoadError{where(file, root) + "expected a map with objects:"};
        for (const std::string& key : keysOf(root, file))
            if (key != "objects" && key != "templates" && key != "settings")
                throw LoadError{where(file, root[key]) + "unknown key '" + key + "'"};
        if (DocNode objs = root["objects"]) buildList(objs, file, parent, asTemplates);
        if (DocNode tpls = root["templates"]) buildList(tpls, file, nullptr, true);
        fanOut_.pop_back();
        includeStack_.erase(file);
    }

    void finish() {
        // Each template is made ready before anything copies it: the instances inside it first, then
        // its own fields (which may point into them). Then the scene's instances, then its fields.
        for (size_t t = 0; t < out_.templates.size(); ++t) prepareTemplate(t);
        for (size_t i : sceneInstances_) makeInstance(instances_[i]);
        applyFields(sceneFields_);
        discardReplaced();
    }

    /// Frees the placeholders the instances replaced (all at once: one by one would prune the
    /// world's lists once per instance).
    void discardReplaced() {
        World::get().discardStaged(replaced_);
        replaced_.clear();
    }

private:
    /// The keys of a map in order; a key written twice is an error (YAML would keep one silently).
    static std::vector<std::string> keysOf(const DocNode& map, const std::string& file) {
        std::vector<std::string> keys;
        std::set<std::string> seen;
        for (size_t i = 0; i < map.size(); ++i) {
            DocNode k = map.key(i);
            if (!k.isScalar()) throw LoadError{where(file, k) + "expected a name as key"};
            std::string key = k.str();
            if (!seen.insert(key).second) throw LoadError{where(file, k) + "key '" + key + "' given twice"};
            keys.push_back(std::move(key));
        }
        return keys;
    }

    /// Counts a value read (every use of an alias counts) and checks its text's length.
    void readValue(const DocNode& n, const std::string& file) {
        if (++valuesRead_ > kMaxValues)
            throw LoadError{where(file, n) + "more than " + std::to_string(kMaxValues) +
                            " values (aliases that expand too far?)"};
        if (n.text().size() > kMaxTextLength)
            throw LoadError{where(file, n) + "a text longer than " + std::to_string(kMaxTextLength) + " characters"};
    }

    /// Counts `count` more objects in the scene.
    void addObjects(size_t count, const DocNode& at, const std::string& file) {
        objects_ += count;
        if (objects_ > kMaxObjects)
            throw LoadError{where(file, at) + "more than " + std::to_string(kMaxObjects) + " objects in the scene"};
    }

    static size_t treeSize(const GameObject& go) {
        size_t n = 1;
        for (const GameObject* c : go.children()) n += treeSize(*c);
        return n;
    }
    static std::string where(const std::string& file, const DocNode& n) {
        return file + ":" + std::to_string(n.line()) + ": ";
    }

    // Normalised, so that a/../b.yaml and b.yaml give the same text and includeStack_ sees one
    // file.
    static std::string fileOf(const std::string& rel) {
        return (fs::path(scenesDir()) / rel).lexically_normal().string();
    }

    /// An include entry: its errors (a cycle, a missing file) point at the entry that names the file.
    /// Only scene files inside the scenes folder are read: no other file's content can reach a message.
    void include(const DocNode& inc, const std::string& file, GameObject* parent, bool asTemplate) {
        if (!inc.isScalar()) throw LoadError{where(file, inc) + "include: expected a file name"};
        const std::string rel = inc.str();
        fs::path inside;
        if (!insideScenes(rel, inside) || inside.extension() != ".yaml")
            throw LoadError{where(file, inc) + "include: '" + rel + "' is not a scene file inside the scenes folder"};
        std::string target = inside.string();
        if (includeStack_.count(target)) throw LoadError{where(file, inc) + "include: cycle back to '" + rel + "'"};
        if (!fs::is_regular_file(target)) throw LoadError{where(file, inc) + "include: no file '" + rel + "'"};
        if (includeStack_.size() >= kMaxIncludeDepth)
            throw LoadError{where(file, inc) + "include: more than " + std::to_string(kMaxIncludeDepth) + " deep"};
        if (++fanOut_.back() > kMaxIncludesPerFile)
            throw LoadError{where(file, inc) + "include: more than " + std::to_string(kMaxIncludesPerFile) +
                            " in one file"};
        if (++includes_ > kMaxIncludes)
            throw LoadError{where(file, inc) + "include: more than " + std::to_string(kMaxIncludes) + " in the scene"};
        loadFile(rel, parent, asTemplate);
    }

    void buildList(const DocNode& list, const std::string& file, GameObject* parent, bool asTemplates) {
        if (!list.isSequence()) throw LoadError{where(file, list) + "expected a list of objects"};
        if (++nesting_ > kMaxNesting)
            throw LoadError{where(file, list) + "objects nested more than " + std::to_string(kMaxNesting) + " deep"};
        for (const DocNode& n : list) buildObject(n, file, parent, asTemplates);
        --nesting_;
    }

    void buildObject(const DocNode& n, const std::string& file, GameObject* parent, bool asTemplate) {
        readValue(n, file);
        if (!n.isMap()) throw LoadError{where(file, n) + "expected an object (a map)"};
        if (DocNode inc = n["include"]) {
            include(inc, file, parent, asTemplate);
            return;
        }
        static const std::set<std::string> known = {"name", "tag", "layer", "active", "position", "rotation",
                                                    "scale", "components", "children", "instance"};
        for (const std::string& key : keysOf(n, file))
            if (!known.count(key)) throw LoadError{where(file, n[key]) + "unknown object key '" + key + "'"};
        if (!n["name"]) throw LoadError{where(file, n) + "object without a name"};
        readValue(n["name"], file);
        addObjects(1, n, file);
        GameObject* go = World::get().create(textOf(n["name"], file, "name", "a name"), false);
        const size_t slot = attach(go, parent, asTemplate);
        if (!parent && asTemplate) checkTemplateName(*go, n, file);
        applyObjectKeys(*go, n, file);
        const size_t owner = asTemplate ? templateOf(*go) : kInScene;
        if (DocNode inst = n["instance"]) {
            addPendingInstance({go, textOf(inst, file, "instance", "a template name"), n, file, owner, slot});
            return;
        }
        if (DocNode comps = n["components"]) {
            if (!comps.isSequence()) throw LoadError{where(file, comps) + "components: expected a list"};
            for (const DocNode& c : comps) addComponent(*go, c, file, owner);
        }
        if (DocNode children = n["children"]) buildList(children, file, go, asTemplate);
    }

    /// Instances find their template by name: two of one name would make the choice arbitrary.
    void checkTemplateName(const GameObject& tpl, const DocNode& n, const std::string& file) {
        auto [it, fresh] = templateNames_.emplace(tpl.name, NamedTemplate{where(file, n), out_.templates.size() - 1});
        if (!fresh)
            throw LoadError{where(file, n["name"]) + "name: a template named '" + tpl.name + "' is already at " +
                            it->second.where.substr(0, it->second.where.size() - 2)};
    }

    /// Places a new object under `parent`, or as a template or a scene root; its place in that list.
    size_t attach(GameObject* go, GameObject* parent, bool asTemplate) {
        if (parent) {
            World::get().setParent(*go, parent);
            return parent->children().size() - 1;
        }
        std::vector<GameObject*>& list = asTemplate ? out_.templates : out_.roots;
        list.push_back(go);
        if (asTemplate) {
            templateIndex_.emplace(go, list.size() - 1);
            work_.emplace_back();
        }
        return list.size() - 1;
    }

    /// The template an object of a template's tree belongs to (its root's index).
    size_t templateOf(const GameObject& go) const {
        const GameObject* root = &go;
        while (root->parent()) root = root->parent();
        return templateIndex_.at(root);
    }

    void addPendingInstance(PendingInstance p) {
        (p.owner == kInScene ? sceneInstances_ : work_[p.owner].instances).push_back(instances_.size());
        instances_.push_back(std::move(p));
    }

    void addPendingFields(size_t owner, PendingFields f) {
        (owner == kInScene ? sceneFields_ : work_[owner].fields).push_back(std::move(f));
    }

    static Vec3 vec3(const DocNode& n, const std::string& file, const char* key) {
        if (!n.isSequence() || n.size() != 3) throw LoadError{where(file, n) + key + ": expected [x, y, z]"};
        Vec3 v;
        for (int i = 0; i < 3; ++i)
            if (!n.item(i).isScalar() || !parseFiniteFloat(n.item(i).str(), v[i]))
                throw LoadError{where(file, n) + key + ": expected three finite numbers"};
        return v;
    }

    /// A key's value of the wrong kind names the key and its line.
    static LoadError notA(const DocNode& n, const std::string& file, const char* key, const char* want) {
        return LoadError{where(file, n) + key + ": expected " + want};
    }
    /// A key's text (a name, a path): a scalar.
    static std::string textOf(const DocNode& n, const std::string& file, const char* key, const char* want) {
        if (!n.isScalar()) throw notA(n, file, key, want);
        return n.str();
    }
    /// An integer as YAML reads one: decimal, 0x hexadecimal or 0 octal.
    static int intOf(const DocNode& n, const std::string& file, const char* key) {
        std::stringstream in(n.str());
        in.unsetf(std::ios::dec);
        int v = 0;
        if (!n.isScalar() || !(in >> std::noskipws >> v) || !(in >> std::ws).eof()) throw notA(n, file, key, "an integer");
        return v;
    }
    /// true/false, yes/no, on/off, y/n as YAML reads them: in lower case, upper case or capitalised.
    static bool boolOf(const DocNode& n, const std::string& file, const char* key) {
        static const char* const names[][2] = {{"y", "n"}, {"yes", "no"}, {"true", "false"}, {"on", "off"}};
        const std::string s = n.str();
        std::string lower;
        for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto all = [](const std::string& t, int (*test)(int)) {
            return std::all_of(t.begin(), t.end(), [&](char c) { return test(static_cast<unsigned char>(c)); });
        };
        const bool oneCase = all(s, std::islower) || all(s, std::isupper) ||
                             (std::isupper(static_cast<unsigned char>(s[0])) && all(s.substr(1), std::islower));
        if (n.isScalar() && !s.empty() && oneCase)
            for (const auto& name : names)
                if (lower == name[0] || lower == name[1]) return lower == name[0];
        throw notA(n, file, key, "true or false");
    }

    static void applyObjectKeys(GameObject& go, const DocNode& n, const std::string& file) {
        if (n["tag"]) go.tag = textOf(n["tag"], file, "tag", "a name");
        if (n["layer"]) {
            go.layer = intOf(n["layer"], file, "layer");
            if (go.layer < 0 || go.layer > 31) throw LoadError{where(file, n["layer"]) + "layer: must be 0..31"};
        }
        if (n["active"]) go.setActive(boolOf(n["active"], file, "active"));
        if (n["position"]) go.transform().setLocalPosition(vec3(n["position"], file, "position"));
        if (n["rotation"]) go.transform().setLocalEulerAngles(vec3(n["rotation"], file, "rotation"));
        if (n["scale"]) go.transform().setLocalScale(vec3(n["scale"], file, "scale"));
    }

    void addComponent(GameObject& go, const DocNode& c, const std::string& file, size_t owner) {
        if (!c.isMap() || !c["type"]) throw LoadError{where(file, c) + "component without a type"};
        std::string typeName = textOf(c["type"], file, "type", "a type name");
        const TypeInfo* type = Registry::get().find(typeName);
        if (!type) throw LoadError{where(file, c["type"]) + "type: unknown type '" + typeName + "'"};
        if (!type->create || typeName == "Component" || typeName == "Behaviour")
            throw LoadError{where(file, c["type"]) + "type '" + typeName + "' cannot be placed"};
        readValue(c, file);
        checkFieldNames(*type, c, file);
        Component* comp = go.addComponent(*type);
        if (c["enabled"]) {
            auto* b = dynamic_cast<Behaviour*>(comp);
            if (!b) throw LoadError{where(file, c["enabled"]) + typeName + " has no enabled flag"};
            b->setEnabled(boolOf(c["enabled"], file, "enabled"));
        }
        addPendingFields(owner, {comp, c, file});
    }

    static void checkFieldNames(const TypeInfo& type, const DocNode& c, const std::string& file) {
        for (const std::string& key : keysOf(c, file)) {
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* field = type.field(key);
            if (!field) throw LoadError{where(file, c[key]) + "unknown field '" + key + "' of " + type.name};
            if (field->isState)
                throw LoadError{where(file, c[key]) + "field '" + key + "' of " + type.name +
                                " holds the game's state while it runs; a scene file cannot set it"};
        }
    }

    void applyFields(std::vector<PendingFields>& list) {
        for (PendingFields& p : list) applyFieldsOf(p);
        list.clear();
    }

    void applyFieldsOf(PendingFields& p) {
        const TypeInfo& type = p.component->type();
        for (size_t i = 0; i < p.node.size(); ++i) {
            std::string key = p.node.key(i).str();
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* f = type.field(key);
            std::string err;
            Value v = toValue(p.node.value(i), f->kind, f->itemKind, p.file, key);
            if (!f->set(*p.component, v, err))
                throw LoadError{where(p.file, p.node.value(i)) + "field '" + key + "' of " + type.name + ": " + err};
        }
    }

    /// Makes template `t` ready to be copied: the instances inside it, then its fields. Fields that
    /// its instances' overrides add while this runs join its list and are applied with the rest.
    void prepareTemplate(size_t t) {
        if (work_[t].state != TemplateWork::State::Waiting) return;
        work_[t].state = TemplateWork::State::Preparing;
        for (size_t i : work_[t].instances) makeInstance(instances_[i]);
        applyFields(work_[t].fields);
        work_[t].state = TemplateWork::State::Ready;
    }

    void makeInstance(PendingInstance& p) {
        if (!p.done) instantiatePending(p);
    }

    void instantiatePending(PendingInstance& p) {
        const std::string at = where(p.file, p.node["instance"]);
        auto named = templateNames_.find(p.templateName);
        if (named == templateNames_.end()) throw LoadError{at + "no template named '" + p.templateName + "'"};
        const size_t t = named->second.index;
        if (work_[t].state == TemplateWork::State::Preparing)
            throw LoadError{at + "instance: template '" + p.templateName + "' contains itself"};
        prepareTemplate(t);
        // Read after preparing: a template made as an instance is its copy from then on.
        const GameObject* tpl = out_.templates[t];
        addObjects(treeSize(*tpl) - 1, p.node, p.file);  // the placeholder counted one already
        GameObject* copy = World::get().cloneTree(*tpl);
        GameObject* ph = p.placeholder;
        copy->name = ph->name;
        const Transform& pose = ph->transform();
        const Transform& kept = tpl->transform();
        copy->transform().setLocalPosition(p.node["position"] ? pose.localPosition : kept.localPosition);
        copy->transform().setLocalRotation(p.node["rotation"] ? pose.localRotation : kept.localRotation);
        copy->transform().setLocalScale(p.node["scale"] ? pose.localScale : kept.localScale);
        if (p.node["tag"]) copy->tag = ph->tag;
        if (p.node["layer"]) copy->layer = ph->layer;
        copy->setActive(p.node["active"] ? ph->activeSelf() : tpl->activeSelf());
        // The copy takes the placeholder's place among its siblings.
        replace(p, copy);
        p.done = true;
        if (DocNode comps = p.node["components"]) overrideFields(*copy, comps, p.file, p.owner);
    }

    /// An instance's `components:` entries set fields of the copy's own components, the first of
    /// each named type (after the template's values, like a scene's own fields).
    void overrideFields(GameObject& copy, const DocNode& comps, const std::string& file, size_t owner) {
        if (!comps.isSequence()) throw LoadError{where(file, comps) + "components: expected a list"};
        for (const DocNode& c : comps) {
            if (!c.isMap() || !c["type"]) throw LoadError{where(file, c) + "component without a type"};
            std::string typeName = textOf(c["type"], file, "type", "a type name");
            const TypeInfo* type = Registry::get().find(typeName);
            Component* comp = type ? copy.getComponent(*type) : nullptr;
            if (!comp) throw LoadError{where(file, c["type"]) + "type: the instance has no '" + typeName + "' to set"};
            checkFieldNames(*type, c, file);
            addPendingFields(owner, {comp, c, file});
        }
    }

    void replace(const PendingInstance& p, GameObject* copy) {
        GameObject* ph = p.placeholder;
        if (ph->parent()) {
            World::get().replaceStagedChild(*ph, *copy, p.slot);
        } else {
            // A root placeholder is a scene root or a template (a template made as an instance).
            (p.owner == kInScene ? out_.roots : out_.templates)[p.slot] = copy;
        }
        replaced_.push_back(ph);
    }

    /// The value of a field of `kind` (of a list: its items are of `itemKind`).
    Value toValue(const DocNode& n, FieldKind kind, FieldKind itemKind, const std::string& file,
                  const std::string& key) {
        auto fail = [&](const std::string& what) -> LoadError {
            return LoadError{where(file, n) + "field '" + key + "': " + what};
        };
        readValue(n, file);
        if (n.isNull()) return Value();
        if (kind == FieldKind::List) {
            if (!n.isSequence()) throw fail("expected a list");
            std::vector<Value> items;
            for (const DocNode& x : n) items.push_back(toValue(x, itemKind, FieldKind::Enumeration, file, key));
            return Value::list(std::move(items));
        }
        if (kind == FieldKind::Event) return eventValue(n, file, key);
        if (n.isSequence()) {
            std::vector<Value> items;
            for (const DocNode& x : n) {
                readValue(x, file);
                if (!x.isScalar()) throw fail("expected numbers");
                items.push_back(scalar(x, FieldKind::Float, file, key));
            }
            if (items.size() == 3 && (kind == FieldKind::Vec3 || kind == FieldKind::Quat))
                return Value(Vec3(items[0].asFloat(), items[1].asFloat(), items[2].asFloat()));
            return Value::list(std::move(items));
        }
        if (!n.isScalar()) throw fail("unexpected map");
        return scalar(n, kind, file, key);
    }

    Value scalar(const DocNode& n, FieldKind kind, const std::string& file, const std::string& key) {
        const std::string s = n.str();
        auto fail = [&](const std::string& what) -> LoadError {
            return LoadError{where(file, n) + "field '" + key + "': " + what};
        };
        switch (kind) {
            case FieldKind::String: return Value(s);
            case FieldKind::Bool:
                if (s == "true") return Value(true);
                if (s == "false") return Value(false);
                throw fail("expected true or false, got '" + s + "'");
            // Layer masks are written as the integer holding their bits (-1: every layer).
            case FieldKind::Int:
            case FieldKind::Mask:
                if (int v = 0; parseInt(s, v)) return Value(v);
                throw fail("expected an integer, got '" + s + "'");
            case FieldKind::Float:
                if (float v = 0; parseFiniteFloat(s, v)) return Value(v);
                throw fail("expected a finite number, got '" + s + "'");
            case FieldKind::Vec2:
            case FieldKind::Vec3:
            case FieldKind::Color:
            case FieldKind::Quat: throw fail("expected a sequence of numbers");
            // Its value's name or number, checked by the field itself.
            case FieldKind::Enumeration: return enumerationValue(s);
            case FieldKind::Reference:
            case FieldKind::Event:
            case FieldKind::List: break;
        }
        // A reference: a scene object or a component.
        Object* o = resolvePath(s);
        if (!o) throw fail("no object at '" + s + "'");
        return Value::ref(o);
    }

    // The whole text must be read: "12abc" stops after 2 characters and fails, and 99999999999 is
    // out of range and throws, which also gives false.
    static bool parseInt(const std::string& s, int& out) {
        try {
            size_t used = 0;
            out = std::stoi(s, &used);
            return used == s.size();
        } catch (const std::exception&) {
            return false;
        }
    }

    static Value enumerationValue(const std::string& s) {
        // Digits win over names: "2" is passed as the number 2, "Box" as text.
        if (int v = 0; parseInt(s, v)) return Value(v);
        return Value(s);
    }

    Value eventValue(const DocNode& n, const std::string& file, const std::string& key) {
        if (!n.isSequence()) throw LoadError{where(file, n) + "field '" + key + "': expected a list of calls"};
        std::vector<Value> calls;
        for (const DocNode& c : n) {
            readValue(c, file);
            if (!c.isMap() || !c["target"] || !c["op"])
                throw LoadError{where(file, c) + "field '" + key + "': a call needs target: and op:"};
            // Only these keys: each is looked for in the map, and a call may be an alias used many times.
            for (const std::string& k : keysOf(c, file))
                if (k != "target" && k != "op" && k != "args")
                    throw LoadError{where(file, c[k]) + "field '" + key + "': a call takes target:, op: and args:, not '" +
                                    k + "'"};
            const std::string path = textOf(c["target"], file, ("field '" + key + "': target").c_str(), "a path");
            Object* target = resolvePath(path);
            if (!target) throw LoadError{where(file, c["target"]) + "field '" + key + "': no object at '" + path + "'"};
            std::string op = textOf(c["op"], file, ("field '" + key + "': op").c_str(), "an operation's name");
            if (!hasOp(*target, op))
                throw LoadError{where(file, c["op"]) + "field '" + key + "': no operation '" + op + "' on " + path};
            std::vector<Value> call{Value::ref(target), Value(op)};
            if (DocNode args = c["args"])
                for (const DocNode& a : args) {
                    readValue(a, file);
                    call.push_back(argValue(a));
                }
            calls.push_back(Value::list(std::move(call)));
        }
        return Value::list(std::move(calls));
    }

    static bool hasOp(Object& target, const std::string& op) { return bool(findOperation(target, NameId(op))); }

    Value argValue(const DocNode& a) {
        const std::string s = a.str();
        if (a.quoted()) return Value(s);  // quoted: a string
        if (s == "true" || s == "false") return Value(s == "true");
        try {
            size_t used = 0;
            int i = std::stoi(s, &used);
            if (used == s.size()) return Value(i);
        } catch (const std::exception&) {
        }
        if (float f = 0; parseFiniteFloat(s, f)) return Value(f);
        if (!s.empty() && s[0] == '/')
            if (Object* o = resolvePath(s)) return Value::ref(o);
        return Value(s);
    }

    Object* resolvePath(const std::string& path) const {
        if (path.empty() || path[0] != '/') return nullptr;
        ComponentPath p = splitComponentPath(path);
        auto any = [](const GameObject&) { return true; };
        // The scene being built is searched before its templates and the running world, so a path
        // prefers the new scene's object over a surviving one with the same path.
        GameObject* go = findByPath(p.objectPath, out_.roots, any);
        if (!go) go = findByPath(p.objectPath, out_.templates, any);
        if (!go)  // survivors of the scene before (the keeper, the ad manager); the rest is about to go
            go = findByPath(p.objectPath, World::get().roots(), [](const GameObject& g) {
                return g.alive() && g.transform().root()->gameObject()->survivesLoads();
            });
        if (!go || p.typeName.empty()) return go;
        const TypeInfo* type = Registry::get().find(p.typeName);
        return type ? go->getComponent(*type) : nullptr;
    }

    BuiltScene& out_;
    std::set<std::string> includeStack_;
    std::vector<int> fanOut_;  ///< includes so far in each file being read, outermost first
    struct NamedTemplate {
        std::string where;  ///< "file:line: " of its name
        size_t index;       ///< in the template list
    };
    std::unordered_map<std::string, NamedTemplate> templateNames_;
    std::unordered_map<const GameObject*, size_t> templateIndex_;  ///< a template's root: its index
    int includes_ = 0;
    int nesting_ = 0;
    size_t objects_ = 0;
    size_t valuesRead_ = 0;
    std::vector<PendingFields> sceneFields_;
    std::vector<PendingInstance> instances_;
    std::vector<size_t> sceneInstances_;  ///< the scene's own instances, indices into instances_
    std::vector<TemplateWork> work_;      ///< one per template, in the template list's order
    std::vector<GameObject*> replaced_;   ///< placeholders taken out of their trees, to be freed
    std::vector<std::unique_ptr<SceneDoc>> docs_;  ///< the files read, in the order they were read
};

}  // namespace

bool buildSceneFromFile(const std::string& relativeFile, BuiltScene& out, std::string& error) {
    Builder b(out);
    try {
        b.loadFile(relativeFile, nullptr, false);
        b.finish();
        return true;
    } catch (const LoadError& e) {
        error = e.text;
    }
    b.discardReplaced();
    std::vector<GameObject*> staged = out.roots;
    staged.insert(staged.end(), out.templates.begin(), out.templates.end());
    World::get().discardStaged(staged);
    out = {};
    return false;
}

bool sceneExists(const std::string& name) {
    fs::path file;
    return insideScenes(name + ".yaml", file) && fs::is_regular_file(file);
}

void installSceneLoader() {
    World::get().setSceneSource([](const std::string& name, BuiltScene& out, std::string& error) {
        // Tested apart from sceneExists, which gives false for both cases, so that each gets its
        // own message.
        if (fs::path file; !insideScenes(name + ".yaml", file)) {
            error = "scene \"" + name + "\" is not inside the scenes folder " + scenesDir();
            return false;
        }
        if (!sceneExists(name)) {
            error = "no scene file " + (fs::path(scenesDir()) / (name + ".yaml")).string();
            return false;
        }
        return buildSceneFromFile(name + ".yaml", out, error);
    });
}

std::vector<std::string> buildSceneList(std::string& error) {
    const std::string file = (fs::path(scenesDir()) / "build.yaml").string();
    std::string text;
    SceneDoc doc;
    int line = 0;
    if (!readDataFile(file, kMaxFileBytes, text, error)) return {};
    if (!parseSceneDoc(text, doc, line, error)) {
        error = file + ":" + std::to_string(line) + ": " + error;
        return {};
    }
    std::vector<std::string> names;
    for (const DocNode& s : DocNode::rootOf(doc)["scenes"]) {
        if (!s.isScalar()) {
            error = file + ":" + std::to_string(s.line()) + ": scenes: expected a scene's name";
            return {};
        }
        names.push_back(s.str());
    }
    if (names.empty()) error = file + ": no scenes listed";
    return names;
}

void setSceneCacheDirectory(const std::string& directory) { sceneCache() = SceneCache(directory); }

}  // namespace o17
