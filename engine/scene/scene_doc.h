// SPDX-License-Identifier: MIT
// A scene file's values as the scene loader reads them: maps, lists and texts with their lines, in
// three flat arrays. Built from the YAML text once; an alias is the value it names, shared, never
// copied (the loader counts every use). The scene cache stores the arrays as they stand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace o17 {

struct SceneDoc {
    enum class Kind : uint8_t { Null, Scalar, Sequence, Map };
    /// One value. A scalar's text is `length` bytes at `first` in `texts`; a list's items, or a
    /// map's keys and values in turn (`length` pairs), stand at `first` in `links`. Every link names
    /// an earlier entry, so the values never contain themselves; the last entry is the root.
    struct Entry {
        Kind kind;
        uint8_t quoted;  ///< a scalar written in quotes: a text, never a number or a name
        uint16_t unused;
        uint32_t line;  ///< from 1
        uint32_t first;
        uint32_t length;
    };
    std::vector<Entry> entries;
    std::vector<uint32_t> links;
    std::string texts;
};

/// Parses YAML `text` (its first document); false with the line (from 1) and what is wrong.
bool parseSceneDoc(const std::string& text, SceneDoc& doc, int& errorLine, std::string& message);

/// A value of a scene doc, or none (a key that is not there). Reading it never throws.
class DocNode {
public:
    DocNode() = default;
    DocNode(const SceneDoc* doc, uint32_t index) : doc_(doc), index_(index) {}
    /// The file's root value; none for an empty file.
    static DocNode rootOf(const SceneDoc& doc);

    explicit operator bool() const { return doc_ != nullptr; }
    bool isNull() const { return is(SceneDoc::Kind::Null); }
    bool isScalar() const { return is(SceneDoc::Kind::Scalar); }
    bool isSequence() const { return is(SceneDoc::Kind::Sequence); }
    bool isMap() const { return is(SceneDoc::Kind::Map); }
    bool quoted() const { return doc_ && entry().quoted; }
    int line() const { return doc_ ? static_cast<int>(entry().line) : 0; }
    /// A scalar's text; "" for anything else.
    std::string_view text() const;
    std::string str() const { return std::string(text()); }
    /// A list's items, a map's pairs; 0 for anything else.
    size_t size() const;
    DocNode item(size_t i) const { return link(i); }
    DocNode key(size_t i) const { return link(2 * i); }
    DocNode value(size_t i) const { return link(2 * i + 1); }
    /// The value of a map's first key written `name`; none when absent or not a map.
    DocNode operator[](std::string_view name) const;

    /// A list's items in a range-for (nothing for anything else).
    struct ItemIterator {
        const DocNode* list;
        size_t i;
        DocNode operator*() const { return list->item(i); }
        ItemIterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const ItemIterator& o) const { return i != o.i; }
    };
    ItemIterator begin() const { return {this, 0}; }
    ItemIterator end() const { return {this, isSequence() ? size() : 0}; }

private:
    bool is(SceneDoc::Kind k) const { return doc_ && entry().kind == k; }
    const SceneDoc::Entry& entry() const { return doc_->entries[index_]; }
    DocNode link(size_t i) const { return {doc_, doc_->links[entry().first + i]}; }

    const SceneDoc* doc_ = nullptr;
    uint32_t index_ = 0;
};

}  // namespace o17
