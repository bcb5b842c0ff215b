// Reads scene files (docs/scene-format.md) into staged objects, then hands them to the world.
#include "engine/scene/scene_loader.h"

#include "engine/core/world.h"
#include "platform/log.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <functional>
#include <set>
#include <unordered_map>

namespace o17 {
namespace {

namespace fs = std::filesystem;

/// A scene-file error: "file:line: message".
struct LoadError {
    std::string text;
};

struct PendingFields {
    Component* component;
    YAML::Node node;
    std::string file;
};

struct PendingInstance {
    GameObject* placeholder;
    std::string templateName;
    YAML::Node node;
    std::string file;
    bool inTemplate = false;
    bool done = false;  ///< the placeholder is replaced (and gone)
};

class Builder {
public:
    explicit Builder(BuiltScene& out) : out_(out) {}

    void loadFile(const std::string& rel, GameObject* parent, bool asTemplates) {
        std::string file = fileOf(rel);
        YAML::Node root;
        try {
            root = YAML::LoadFile(file);
        } catch (const YAML::BadFile&) {
            throw LoadError{file + ": cannot open the file"};
        } catch (const YAML::Exception& e) {
            throw LoadError{file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg};
        }
        includeStack_.insert(file);
        if (root && !root.IsMap() && !root.IsNull()) throw LoadError{where(file, root) + "expected a map with objects:"};
        for (auto it = root.begin(); it != root.end(); ++it) {
            std::string key = it->first.as<std::string>();
            if (key != "objects" && key != "templates" && key != "settings")
                throw LoadError{where(file, it->first) + "unknown key '" + key + "'"};
        }
        if (YAML::Node objs = root["objects"]) buildList(objs, file, parent, asTemplates);
        if (YAML::Node tpls = root["templates"]) buildList(tpls, file, nullptr, true);
        includeStack_.erase(file);
    }

    void finish() {
        // Each template is made ready before anything copies it: the instances inside it first, then
        // its own fields (which may point into them). Then the scene's instances, then its fields.
        for (GameObject* t : out_.templates) prepareTemplate(t);
        for (PendingInstance& p : instances_) makeInstance(p);
        applyFields(sceneFields_);
    }

private:
    static std::string where(const std::string& file, const YAML::Node& n) {
        return file + ":" + std::to_string(n.Mark().line + 1) + ": ";
    }

    static std::string fileOf(const std::string& rel) {
        return (fs::path(scenesDir()) / rel).lexically_normal().string();
    }

    /// An include entry: its errors (a cycle, a missing file) point at the entry that names the file.
    void include(const YAML::Node& inc, const std::string& file, GameObject* parent, bool asTemplate) {
        if (!inc.IsScalar()) throw LoadError{where(file, inc) + "include: expected a file name"};
        const std::string& rel = inc.Scalar();
        std::string target = fileOf(rel);
        if (includeStack_.count(target)) throw LoadError{where(file, inc) + "include: cycle back to '" + rel + "'"};
        if (!fs::is_regular_file(target)) throw LoadError{where(file, inc) + "include: no file '" + rel + "'"};
        loadFile(rel, parent, asTemplate);
    }

    void buildList(const YAML::Node& list, const std::string& file, GameObject* parent, bool asTemplates) {
        if (!list.IsSequence()) throw LoadError{where(file, list) + "expected a list of objects"};
        for (const YAML::Node& n : list) buildObject(n, file, parent, asTemplates);
    }

    void buildObject(const YAML::Node& n, const std::string& file, GameObject* parent, bool asTemplate) {
        if (!n.IsMap()) throw LoadError{where(file, n) + "expected an object (a map)"};
        if (YAML::Node inc = n["include"]) {
            include(inc, file, parent, asTemplate);
            return;
        }
        static const std::set<std::string> known = {"name", "tag", "layer", "active", "position", "rotation",
                                                    "scale", "components", "children", "instance"};
        for (auto it = n.begin(); it != n.end(); ++it) {
            std::string key = it->first.as<std::string>();
            if (!known.count(key)) throw LoadError{where(file, it->first) + "unknown object key '" + key + "'"};
        }
        if (!n["name"]) throw LoadError{where(file, n) + "object without a name"};
        GameObject* go = World::get().create(objectKey<std::string>(n["name"], file, "name", "a name"), false);
        attach(go, parent, asTemplate);
        applyObjectKeys(*go, n, file);
        if (YAML::Node inst = n["instance"]) {
            instances_.push_back({go, inst.as<std::string>(), n, file, asTemplate});
            return;
        }
        if (YAML::Node comps = n["components"]) {
            if (!comps.IsSequence()) throw LoadError{where(file, comps) + "components: expected a list"};
            for (const YAML::Node& c : comps) addComponent(*go, c, file, asTemplate);
        }
        if (YAML::Node children = n["children"]) buildList(children, file, go, asTemplate);
    }

    void attach(GameObject* go, GameObject* parent, bool asTemplate) {
        if (parent) {
            World::get().setParent(*go, parent);
        } else if (asTemplate) {
            out_.templates.push_back(go);
        } else {
            out_.roots.push_back(go);
        }
    }

    static Vec3 vec3(const YAML::Node& n, const std::string& file, const char* key) {
        if (!n.IsSequence() || n.size() != 3) throw LoadError{where(file, n) + key + ": expected [x, y, z]"};
        try {
            return {n[0].as<float>(), n[1].as<float>(), n[2].as<float>()};
        } catch (const YAML::Exception&) {
            throw LoadError{where(file, n) + key + ": expected three numbers"};
        }
    }

    /// An object key's scalar value; a value of the wrong kind names the key and its line.
    template <class T>
    static T objectKey(const YAML::Node& n, const std::string& file, const char* key, const char* want) {
        try {
            return n.as<T>();
        } catch (const YAML::Exception&) {
            throw LoadError{where(file, n) + key + ": expected " + want};
        }
    }

    static void applyObjectKeys(GameObject& go, const YAML::Node& n, const std::string& file) {
        if (n["tag"]) go.tag = objectKey<std::string>(n["tag"], file, "tag", "a name");
        if (n["layer"]) {
            go.layer = objectKey<int>(n["layer"], file, "layer", "an integer");
            if (go.layer < 0 || go.layer > 31) throw LoadError{where(file, n["layer"]) + "layer: must be 0..31"};
        }
        if (n["active"]) go.setActive(objectKey<bool>(n["active"], file, "active", "true or false"));
        if (n["position"]) go.transform().localPosition = vec3(n["position"], file, "position");
        if (n["rotation"]) go.transform().setLocalEulerAngles(vec3(n["rotation"], file, "rotation"));
        if (n["scale"]) go.transform().localScale = vec3(n["scale"], file, "scale");
    }

    void addComponent(GameObject& go, const YAML::Node& c, const std::string& file, bool inTemplate) {
        if (!c.IsMap() || !c["type"]) throw LoadError{where(file, c) + "component without a type"};
        std::string typeName = c["type"].as<std::string>();
        const TypeInfo* type = Registry::get().find(typeName);
        if (!type) throw LoadError{where(file, c["type"]) + "type: unknown type '" + typeName + "'"};
        if (!type->create) throw LoadError{where(file, c["type"]) + "type '" + typeName + "' cannot be placed"};
        checkFieldNames(*type, c, file);
        Component* comp = go.addComponent(*type);
        if (c["enabled"]) {
            auto* b = dynamic_cast<Behaviour*>(comp);
            if (!b) throw LoadError{where(file, c["enabled"]) + typeName + " has no enabled flag"};
            b->setEnabled(objectKey<bool>(c["enabled"], file, "enabled", "true or false"));
        }
        (inTemplate ? templateFields_ : sceneFields_).push_back({comp, c, file});
    }

    static void checkFieldNames(const TypeInfo& type, const YAML::Node& c, const std::string& file) {
        for (auto it = c.begin(); it != c.end(); ++it) {
            std::string key = it->first.as<std::string>();
            if (key == "type" || key == "enabled") continue;
            if (!type.field(key))
                throw LoadError{where(file, it->first) + "unknown field '" + key + "' of " + type.name};
        }
    }

    void applyFields(std::vector<PendingFields>& list) {
        for (PendingFields& p : list) {
            const TypeInfo& type = p.component->type();
            for (auto it = p.node.begin(); it != p.node.end(); ++it) {
                std::string key = it->first.as<std::string>();
                if (key == "type" || key == "enabled") continue;
                const FieldInfo* f = type.field(key);
                std::string err;
                Value v = toValue(it->second, f->typeName, p.file, key);
                if (!f->set(*p.component, v, err))
                    throw LoadError{where(p.file, it->second) + "field '" + key + "' of " + type.name + ": " + err};
            }
        }
        list.clear();
    }

    static bool isInside(const GameObject* go, const GameObject* root) {
        for (; go; go = go->parent())
            if (go == root) return true;
        return false;
    }

    void prepareTemplate(GameObject* tpl) {
        if (readyTemplates_.count(tpl)) return;
        preparingTemplates_.insert(tpl);
        for (PendingInstance& inner : instances_)
            if (!inner.done && isInside(inner.placeholder, tpl)) makeInstance(inner);
        std::vector<PendingFields> own, rest;
        for (PendingFields& f : templateFields_)
            (isInside(f.component->gameObject(), tpl) ? own : rest).push_back(std::move(f));
        templateFields_ = std::move(rest);
        applyFields(own);
        preparingTemplates_.erase(tpl);
        readyTemplates_.insert(tpl);
    }

    void makeInstance(PendingInstance& p) {
        if (p.done) return;
        const std::string at = where(p.file, p.node["instance"]);
        GameObject* tpl = nullptr;
        for (GameObject* t : out_.templates)
            if (t->name == p.templateName) tpl = t;
        if (!tpl) throw LoadError{at + "no template named '" + p.templateName + "'"};
        if (preparingTemplates_.count(tpl))
            throw LoadError{at + "instance: template '" + p.templateName + "' contains itself"};
        prepareTemplate(tpl);
        GameObject* copy = World::get().cloneTree(*tpl);
        GameObject* ph = p.placeholder;
        copy->name = ph->name;
        copy->transform().localPosition = p.node["position"] ? ph->transform().localPosition
                                                             : tpl->transform().localPosition;
        copy->transform().localRotation = p.node["rotation"] ? ph->transform().localRotation
                                                             : tpl->transform().localRotation;
        copy->transform().localScale = p.node["scale"] ? ph->transform().localScale : tpl->transform().localScale;
        if (p.node["tag"]) copy->tag = ph->tag;
        if (p.node["layer"]) copy->layer = ph->layer;
        copy->setActive(p.node["active"] ? ph->activeSelf() : tpl->activeSelf());
        // The copy takes the placeholder's place among its siblings.
        replace(ph, copy);
        p.done = true;
        if (YAML::Node comps = p.node["components"]) overrideFields(*copy, comps, p.file, p.inTemplate);
    }

    /// An instance's `components:` entries set fields of the copy's own components, the first of
    /// each named type (after the template's values, like a scene's own fields).
    void overrideFields(GameObject& copy, const YAML::Node& comps, const std::string& file, bool inTemplate) {
        if (!comps.IsSequence()) throw LoadError{where(file, comps) + "components: expected a list"};
        for (const YAML::Node& c : comps) {
            if (!c.IsMap() || !c["type"]) throw LoadError{where(file, c) + "component without a type"};
            std::string typeName = c["type"].as<std::string>();
            const TypeInfo* type = Registry::get().find(typeName);
            Component* comp = type ? copy.getComponent(*type) : nullptr;
            if (!comp) throw LoadError{where(file, c["type"]) + "type: the instance has no '" + typeName + "' to set"};
            checkFieldNames(*type, c, file);
            (inTemplate ? templateFields_ : sceneFields_).push_back({comp, c, file});
        }
    }

    void replace(GameObject* ph, GameObject* copy) {
        if (GameObject* parent = ph->parent()) {
            World::get().setParent(*copy, parent);
            auto& sib = const_cast<std::vector<GameObject*>&>(parent->children());
            auto pos = std::find(sib.begin(), sib.end(), ph);
            sib.pop_back();  // the copy was appended last
            *pos = copy;
            World::get().setParent(*ph, nullptr);
        } else {
            auto& roots = out_.roots;
            std::replace(roots.begin(), roots.end(), ph, copy);
        }
        World::get().discardStaged(ph);
    }

    Value toValue(const YAML::Node& n, const std::string& typeName, const std::string& file, const std::string& key) {
        auto fail = [&](const std::string& what) -> LoadError {
            return LoadError{where(file, n) + "field '" + key + "': " + what};
        };
        if (n.IsNull()) return Value();
        if (typeName.rfind("list<", 0) == 0) {
            if (!n.IsSequence()) throw fail("expected a list");
            std::string inner = typeName.substr(5, typeName.size() - 6);
            std::vector<Value> items;
            for (const YAML::Node& x : n) items.push_back(toValue(x, inner, file, key));
            return Value::list(std::move(items));
        }
        if (typeName == "Event") return eventValue(n, file, key);
        if (n.IsSequence()) {
            std::vector<Value> items;
            for (const YAML::Node& x : n) {
                if (!x.IsScalar()) throw fail("expected numbers");
                items.push_back(scalar(x, "float", file, key));
            }
            if (items.size() == 3 && (typeName == "Vec3" || typeName == "Quat"))
                return Value(Vec3(items[0].asFloat(), items[1].asFloat(), items[2].asFloat()));
            return Value::list(std::move(items));
        }
        if (!n.IsScalar()) throw fail("unexpected map");
        return scalar(n, typeName, file, key);
    }

    Value scalar(const YAML::Node& n, const std::string& typeName, const std::string& file, const std::string& key) {
        const std::string& s = n.Scalar();
        auto fail = [&](const std::string& what) -> LoadError {
            return LoadError{where(file, n) + "field '" + key + "': " + what};
        };
        if (typeName == "string") return Value(s);
        if (typeName == "bool") {
            if (s == "true") return Value(true);
            if (s == "false") return Value(false);
            throw fail("expected true or false, got '" + s + "'");
        }
        // Layer masks are written as the integer holding their bits (-1: every layer).
        if (typeName == "int" || typeName == "mask") {
            if (int v = 0; parseInt(s, v)) return Value(v);
            throw fail("expected an integer, got '" + s + "'");
        }
        if (typeName == "float") {
            try {
                size_t used = 0;
                float v = std::stof(s, &used);
                if (used == s.size()) return Value(v);
            } catch (const std::exception&) {
            }
            throw fail("expected a number, got '" + s + "'");
        }
        if (typeName == "Vec3" || typeName == "Vec2" || typeName == "Color" || typeName == "Quat")
            throw fail("expected a sequence of numbers");
        // An enumeration (neither a scene object nor a component type): its value's name or number,
        // checked by the field itself.
        if (typeName != "GameObject" && !Registry::get().find(typeName)) return enumerationValue(s);
        // A reference: a scene object or a component.
        Object* o = resolvePath(s);
        if (!o) throw fail("no object at '" + s + "'");
        return Value::ref(o);
    }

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
        if (int v = 0; parseInt(s, v)) return Value(v);
        return Value(s);
    }

    Value eventValue(const YAML::Node& n, const std::string& file, const std::string& key) {
        if (!n.IsSequence()) throw LoadError{where(file, n) + "field '" + key + "': expected a list of calls"};
        std::vector<Value> calls;
        for (const YAML::Node& c : n) {
            if (!c.IsMap() || !c["target"] || !c["op"])
                throw LoadError{where(file, c) + "field '" + key + "': a call needs target: and op:"};
            Object* target = resolvePath(c["target"].as<std::string>());
            if (!target) throw LoadError{where(file, c["target"]) + "field '" + key + "': no object at '" +
                                         c["target"].as<std::string>() + "'"};
            std::string op = c["op"].as<std::string>();
            if (!hasOp(*target, op))
                throw LoadError{where(file, c["op"]) + "field '" + key + "': no operation '" + op + "' on " +
                                c["target"].as<std::string>()};
            std::vector<Value> call{Value::ref(target), Value(op)};
            if (YAML::Node args = c["args"])
                for (const YAML::Node& a : args) call.push_back(argValue(a));
            calls.push_back(Value::list(std::move(call)));
        }
        return Value::list(std::move(calls));
    }

    static bool hasOp(Object& target, const std::string& op) {
        if (auto* c = dynamic_cast<Component*>(&target)) return c->type().op(op) != nullptr;
        for (auto& c : static_cast<GameObject&>(target).components())
            if (c->type().op(op)) return true;
        return false;
    }

    Value argValue(const YAML::Node& a) {
        const std::string& s = a.Scalar();
        if (a.Tag() == "!") return Value(s);  // quoted: a string
        if (s == "true" || s == "false") return Value(s == "true");
        try {
            size_t used = 0;
            int i = std::stoi(s, &used);
            if (used == s.size()) return Value(i);
            float f = std::stof(s, &used);
            if (used == s.size()) return Value(f);
        } catch (const std::exception&) {
        }
        if (!s.empty() && s[0] == '/')
            if (Object* o = resolvePath(s)) return Value::ref(o);
        return Value(s);
    }

    Object* resolvePath(const std::string& path) const {
        if (path.empty() || path[0] != '/') return nullptr;
        std::string p = path.substr(1);
        std::string typeName;
        if (auto colon = p.rfind(':'); colon != std::string::npos) {
            typeName = p.substr(colon + 1);
            p = p.substr(0, colon);
        }
        std::string rootName = p.substr(0, p.find('/'));
        std::string rest = p.find('/') == std::string::npos ? "" : p.substr(p.find('/') + 1);
        GameObject* go = nullptr;
        for (const auto* list : {&out_.roots, &out_.templates})
            for (GameObject* r : *list)
                if (!go && r->name == rootName) {
                    if (rest.empty()) go = r;
                    else if (Transform* t = r->transform().find(rest)) go = t->gameObject();
                }
        if (!go) {  // survivors of the scene before (the keeper, the ad manager); the rest is about to go
            for (GameObject* r : World::get().roots())
                if (!go && r->alive() && r->survivesLoads() && r->name == rootName) {
                    if (rest.empty()) go = r;
                    else if (Transform* t = r->transform().find(rest)) go = t->gameObject();
                }
        }
        if (!go || typeName.empty()) return go;
        const TypeInfo* type = Registry::get().find(typeName);
        return type ? go->getComponent(*type) : nullptr;
    }

    BuiltScene& out_;
    std::set<std::string> includeStack_;
    std::vector<PendingFields> templateFields_, sceneFields_;
    std::vector<PendingInstance> instances_;
    std::set<const GameObject*> preparingTemplates_, readyTemplates_;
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
    } catch (const YAML::Exception& e) {
        error = relativeFile + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    }
    for (GameObject* r : out.roots) World::get().discardStaged(r);
    for (GameObject* t : out.templates) World::get().discardStaged(t);
    out = {};
    return false;
}

bool sceneExists(const std::string& name) { return fs::exists(fs::path(scenesDir()) / (name + ".yaml")); }

void installSceneLoader() {
    World::get().setSceneSource([](const std::string& name, BuiltScene& out, std::string& error) {
        if (!sceneExists(name)) {
            error = "no scene file " + (fs::path(scenesDir()) / (name + ".yaml")).string();
            return false;
        }
        return buildSceneFromFile(name + ".yaml", out, error);
    });
}

std::vector<std::string> buildSceneList(std::string& error) {
    fs::path file = fs::path(scenesDir()) / "build.yaml";
    std::vector<std::string> names;
    try {
        YAML::Node n = YAML::LoadFile(file.string());
        for (const YAML::Node& s : n["scenes"]) names.push_back(s.as<std::string>());
    } catch (const YAML::Exception& e) {
        error = file.string() + ": " + e.what();
    }
    if (names.empty() && error.empty()) error = file.string() + ": no scenes listed";
    return names;
}

}  // namespace o17
