// SPDX-License-Identifier: MIT
// Builds scene docs from yaml-cpp's parse events (no node graph in between) and reads them.
#include "engine/scene/scene_doc.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <sstream>

namespace o17 {
namespace {

constexpr int kMaxNesting = 64;  ///< brackets in brackets (yaml-cpp would read deeper ones only to give up)

/// The line (from 1) where brackets and braces first nest deeper than kMaxNesting, or 0.
int tooDeeplyNested(const std::string& text) {
    int depth = 0, line = 1;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (quote) {
            if (c == '\\' && quote == '"') ++i;
            else if (c == quote || c == '\n') quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n')) {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return line;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

/// An alias that names the list or map it stands in.
struct SelfAlias {
    int line;
};

constexpr uint32_t kUnset = UINT32_MAX;

/// Collects the events of one document into a doc: a list or map is written when it ends, after
/// its items, so every link points back.
class DocBuilder : public YAML::EventHandler {
public:
    explicit DocBuilder(SceneDoc& doc) : doc_(doc) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        add(entry(SceneDoc::Kind::Null, mark, 0, 0), anchor);
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        if (anchor >= anchors_.size() || anchors_[anchor] == kUnset) throw SelfAlias{mark.line + 1};
        place(anchors_[anchor]);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        uint32_t at = static_cast<uint32_t>(doc_.texts.size());
        doc_.texts += value;
        uint32_t index = entry(SceneDoc::Kind::Scalar, mark, at, static_cast<uint32_t>(value.size()));
        doc_.entries[index].quoted = tag == "!";
        add(index, anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open_.push_back({SceneDoc::Kind::Sequence, mark, anchor, pending_.size()});
    }
    void OnSequenceEnd() override { close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open_.push_back({SceneDoc::Kind::Map, mark, anchor, pending_.size()});
    }
    void OnMapEnd() override { close(); }

private:
    struct Open {
        SceneDoc::Kind kind;
        YAML::Mark mark;
        YAML::anchor_t anchor;
        size_t start;  ///< where its items begin in pending_
    };

    uint32_t entry(SceneDoc::Kind kind, const YAML::Mark& mark, uint32_t first, uint32_t length) {
        doc_.entries.push_back({kind, 0, 0, static_cast<uint32_t>(mark.line + 1), first, length});
        return static_cast<uint32_t>(doc_.entries.size() - 1);
    }

    void add(uint32_t index, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor) {
            if (anchor >= anchors_.size()) anchors_.resize(anchor + 1, kUnset);
            anchors_[anchor] = index;
        }
        place(index);
    }

    /// An item of the innermost open list or map (the root when none is open).
    void place(uint32_t index) {
        if (!open_.empty()) pending_.push_back(index);
    }

    void close() {
        Open o = open_.back();
        open_.pop_back();
        uint32_t first = static_cast<uint32_t>(doc_.links.size());
        uint32_t items = static_cast<uint32_t>(pending_.size() - o.start);
        doc_.links.insert(doc_.links.end(), pending_.begin() + static_cast<std::ptrdiff_t>(o.start), pending_.end());
        pending_.resize(o.start);
        add(entry(o.kind, o.mark, first, o.kind == SceneDoc::Kind::Map ? items / 2 : items), o.anchor);
    }

    SceneDoc& doc_;
    std::vector<Open> open_;
    std::vector<uint32_t> pending_;  ///< the items of the open lists and maps, innermost last
    std::vector<uint32_t> anchors_;  ///< an anchor's entry, once its value is complete
};

}  // namespace

bool parseSceneDoc(const std::string& text, SceneDoc& doc, int& errorLine, std::string& message) {
    doc = {};
    if (int line = tooDeeplyNested(text)) {
        errorLine = line;
        message = "nested more than " + std::to_string(kMaxNesting) + " deep";
        return false;
    }
    try {
        std::istringstream in(text);
        YAML::Parser parser(in);
        DocBuilder builder(doc);
        parser.HandleNextDocument(builder);
        return true;
    } catch (const YAML::Exception& e) {
        errorLine = e.mark.line + 1;
        message = e.msg;
    } catch (const SelfAlias& e) {
        errorLine = e.line;
        message = "an alias inside the value it names";
    }
    doc = {};
    return false;
}

DocNode DocNode::rootOf(const SceneDoc& doc) {
    if (doc.entries.empty()) return {};
    return {&doc, static_cast<uint32_t>(doc.entries.size() - 1)};
}

std::string_view DocNode::text() const {
    if (!isScalar()) return {};
    const SceneDoc::Entry& e = entry();
    return std::string_view(doc_->texts).substr(e.first, e.length);
}

size_t DocNode::size() const { return isSequence() || isMap() ? entry().length : 0; }

DocNode DocNode::operator[](std::string_view name) const {
    if (!isMap()) return {};
    for (size_t i = 0; i < size(); ++i) {
        DocNode k = key(i);
        if (k.isScalar() && k.text() == name) return value(i);
    }
    return {};
}

}  // namespace o17
