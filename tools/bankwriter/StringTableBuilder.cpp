/*
 * Collects path/GUID pairs and flattens them into the record arrays of a path table. add rejects
 * empty paths, repeated GUIDs, and paths equal to an earlier one once ASCII letters are folded to
 * lower case. build sorts the entries by GUID, so an entry's index is its position in guids, and
 * inserts every path into a compressed trie that branches on the case-folded first character. It
 * then walks the trie breadth first, emitting a two-word record and a parent link per node, a leaf
 * link per GUID, and each edge's text as a NUL-terminated string.
 */
#include "tools/bankwriter/StringTableBuilder.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace bankwriter {

namespace {

// Marks a record with no parent, key or text, and fills leafLinks until each GUID's record is
// found.
constexpr std::uint32_t kNoIndex = 0xFFFFFFu;
// The child count occupies the top 8 bits of a record's second word.
constexpr std::uint32_t kMaxChildren = 0xFFu;

char foldCase(char character) {
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a') : character;
}

std::string foldedPath(const std::string& path) {
    std::string folded = path;
    std::transform(folded.begin(), folded.end(), folded.begin(), foldCase);
    return folded;
}

struct TrieNode {
    std::string text;
    int guidIndex = -1;
    std::vector<std::unique_ptr<TrieNode>> children;
};

// Walks down while a child starts with the same folded character. A child that shares only part of
// its text is split, so the shared prefix becomes a node of its own. E.g. with "event:/a" present,
// adding "event:/b" splits it into "event:/" over "a", then adds leaf "b" under the new node.
void insertPath(TrieNode* root, std::string rest, int guidIndex) {
    TrieNode* node = root;
    while (true) {
        auto child = std::find_if(node->children.begin(), node->children.end(), [&](const std::unique_ptr<TrieNode>& c) {
            return foldCase(c->text[0]) == foldCase(rest[0]);
        });
        if (child == node->children.end()) {
            auto leaf = std::make_unique<TrieNode>();
            leaf->text = rest;
            leaf->guidIndex = guidIndex;
            node->children.push_back(std::move(leaf));
            return;
        }
        std::size_t common = 0;
        while (common < (*child)->text.size() && common < rest.size() &&
               foldCase((*child)->text[common]) == foldCase(rest[common])) {
            ++common;
        }
        // The split node keeps the case of the earlier path's text.
        if (common < (*child)->text.size()) {
            auto middle = std::make_unique<TrieNode>();
            middle->text = (*child)->text.substr(0, common);
            (*child)->text.erase(0, common);
            middle->children.push_back(std::move(*child));
            *child = std::move(middle);
        }
        rest.erase(0, common);
        // The path ends on an existing or split node, as "bus:/" does before "bus:/music", and
        // that node takes the GUID index.
        if (rest.empty()) {
            (*child)->guidIndex = guidIndex;
            return;
        }
        node = child->get();
    }
}

}  // namespace

bool StringTableBuilder::add(const std::string& path, const soundkit::Guid& guid) {
    if (path.empty() || guids_.count(guid) != 0) {
        return false;
    }
    if (!foldedPaths_.insert(foldedPath(path)).second) {
        return false;
    }
    guids_.insert(guid);
    entries_.emplace_back(path, guid);
    return true;
}

bool StringTableBuilder::build(StringTableData* table) const {
    std::vector<std::pair<std::string, soundkit::Guid>> sorted = entries_;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    *table = StringTableData{};
    TrieNode root;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        table->guids.push_back(sorted[index].second);
        insertPath(&root, sorted[index].first, static_cast<int>(index));
    }
    table->leafLinks.assign(sorted.size(), kNoIndex);

    // Breadth first, so that each node's children are consecutive records.
    struct Pending {
        const TrieNode* node;
        std::uint32_t index;
    };
    table->nodes.emplace_back(0u, 0u);
    table->parentLinks.push_back(kNoIndex);
    std::deque<Pending> queue{{&root, 0}};
    while (!queue.empty()) {
        const Pending current = queue.front();
        queue.pop_front();
        const TrieNode& node = *current.node;
        // A node that ends a path and also has children gets an extra first child record holding
        // the GUID, with kNoIndex in place of a key and text.
        const bool needsTerminator = node.guidIndex >= 0 && !node.children.empty();
        const std::size_t childCount = node.children.size() + (needsTerminator ? 1 : 0);
        if (childCount > kMaxChildren) {
            return false;
        }
        // Written before any record is appended below, because appending can move the vector and
        // leave this reference dangling.
        std::uint32_t& word1 = table->nodes[current.index].second;
        if (childCount == 0) {
            word1 = static_cast<std::uint32_t>(node.guidIndex);
            table->leafLinks[node.guidIndex] = current.index;
            continue;
        }
        const std::uint32_t firstChild = static_cast<std::uint32_t>(table->nodes.size());
        // Count in the top byte, first child's record index below it. E.g. "bus:/" with its own
        // GUID and child "music" gives count 2: a terminator record, then "music".
        word1 = static_cast<std::uint32_t>(childCount) << 24 | firstChild;
        if (needsTerminator) {
            table->nodes.emplace_back(kNoIndex, static_cast<std::uint32_t>(node.guidIndex));
            table->parentLinks.push_back(current.index);
            table->leafLinks[node.guidIndex] = firstChild;
        }
        for (const auto& child : node.children) {
            const std::uint32_t textOffset = static_cast<std::uint32_t>(table->characters.size());
            table->characters.insert(table->characters.end(), child->text.begin(), child->text.end());
            table->characters.push_back('\0');
            // A child record holds its folded first character in the top byte and its text's
            // offset in characters below; its second word is filled when it leaves the queue.
            const std::uint32_t key = static_cast<std::uint8_t>(foldCase(child->text[0]));
            const std::uint32_t index = static_cast<std::uint32_t>(table->nodes.size());
            table->nodes.emplace_back(key << 24 | textOffset, 0u);
            table->parentLinks.push_back(current.index);
            queue.push_back({child.get(), index});
        }
    }
    // The root has no text.
    table->nodes[0].first = kNoIndex;
    return true;
}

}  // namespace bankwriter
