// SPDX-License-Identifier: MIT
// The game's own settings file, read with yaml-cpp once and looked up by dotted keys.
#include "platform/config.h"

#include "engine/config/data_folder.h"
#include "platform/log.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <sstream>

namespace o17::Config {
namespace {

namespace fs = std::filesystem;

struct Settings {
    bool loaded = false;
    std::string file;
    YAML::Node root;
};

Settings& settings() {
    static Settings s;
    return s;
}

std::string defaultFile() { return (fs::path(dataFolder()) / "config" / "game.yaml").string(); }

std::vector<std::string> splitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::stringstream ss(key);
    for (std::string part; std::getline(ss, part, '.');) parts.push_back(part);
    return parts;
}

std::string lineOf(const YAML::Node& n) { return n.Mark().line >= 0 ? std::to_string(n.Mark().line + 1) : "?"; }

}  // namespace

bool load(const std::string& path) {
    Settings& s = settings();
    s.loaded = true;
    s.file = path;
    try {
        s.root = YAML::LoadFile(path);
    } catch (const YAML::BadFile&) {
        s.root = YAML::Node();
        Debug::error(path + ": cannot open the settings file");
        return false;
    } catch (const YAML::Exception& e) {
        s.root = YAML::Node();
        Debug::error(path + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
        return false;
    }
    return true;
}

std::string getString(const std::string& key, const std::string& def) {
    Settings& s = settings();
    if (!s.loaded) load(defaultFile());
    // Assigning one node to another writes through in yaml-cpp, so the walk rebinds with reset()
    // and reads through a const node, which never adds the keys it looks up.
    YAML::Node node;
    node.reset(s.root);
    for (const std::string& part : splitKey(key)) {
        const YAML::Node& current = node;
        if (!current || !current.IsMap() || !current[part]) {
            Debug::error(s.file + ": setting " + key + " is missing");
            return def;
        }
        node.reset(current[part]);
    }
    if (!node.IsScalar()) {
        Debug::error(s.file + ":" + lineOf(node) + ": setting " + key + " is not a single value");
        return def;
    }
    return node.as<std::string>();
}

}  // namespace o17::Config
