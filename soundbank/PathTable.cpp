/*
 * Maps paths to GUIDs and back through a flattened, case-insensitive trie. Each node holds a key
 * character, an optional text that begins with that character, and either a child range or a GUID
 * index; parent and leaf links let a GUID's path be rebuilt upward. validate checks every index
 * and the parent chains once, and the lookups still check the indices they use.
 * lookupPathInStringTable walks down from the root, and getPathFromStringTable walks up from a
 * GUID's leaf.
 */
#include "soundbank/PathTable.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace soundkit {
namespace studio {

namespace {

// Folds only ASCII capitals; every other byte compares as it is.
char foldCase(char character) {
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a') : character;
}

constexpr std::size_t kRootIndex = 0;

// A node with children is also a prefix of longer paths, so its own GUID lives in a child keyed 0
// that must itself have no children. A childless node holds the GUID index directly.
Result guidOfFinalNode(const PathTable& table, const PathNode& node, Guid* guid) {
    const PathNode* final = &node;
    if (node.childCount() > 0) {
        const PathNode* terminator = nullptr;
        for (std::uint32_t i = 0; i < node.childCount(); ++i) {
            const std::size_t child = static_cast<std::size_t>(node.firstChildOrGuid()) + i;
            if (child >= table.nodes.size()) {
                return kResultInternal;
            }
            if (table.nodes[child].keyCharacter() == 0) {
                terminator = &table.nodes[child];
                break;
            }
        }
        if (terminator == nullptr) {
            return kResultNotFound;
        }
        if (terminator->childCount() != 0) {
            return kResultInternal;
        }
        final = terminator;
    }
    const std::uint32_t guidIndex = final->firstChildOrGuid();
    if (guidIndex >= table.guids.size()) {
        return kResultInternal;
    }
    *guid = table.guids[guidIndex];
    return kResultOk;
}

}  // namespace

Result PathTable::validate() const {
    // A table without nodes, texts or GUIDs would answer every lookup with an error and so stop
    // the search through the other banks' tables.
    if (nodes.empty() || characters.empty() || guids.empty()) {
        return kResultMalformedData;
    }
    // Sizes below kNoIndex keep every real index distinct from the none marker. leafLinks has one
    // entry per GUID and parentLinks one per node.
    if (nodes.size() >= kNoIndex || guids.size() >= kNoIndex || leafLinks.size() != guids.size() ||
        parentLinks.size() != nodes.size()) {
        return kResultMalformedData;
    }
    // One terminator at the very end bounds every text: no text can run off the block.
    if (characters.back() != '\0') {
        return kResultMalformedData;
    }
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const Result result = validateNode(index);
        if (result != kResultOk) {
            return result;
        }
    }
    for (const std::uint32_t leaf : leafLinks) {
        if (leaf >= nodes.size()) {
            return kResultMalformedData;
        }
    }
    // findGUIDInStringTable binary-searches the GUIDs, so they must be sorted.
    if (!std::is_sorted(guids.begin(), guids.end())) {
        return kResultMalformedData;
    }
    return validateParentChains();
}

Result PathTable::validateNode(std::size_t index) const {
    const PathNode& node = nodes[index];
    if (hasText(node)) {
        // A text holds at least its key character; the lookup compares from the second one.
        if (node.textOffset() >= characters.size() || characters[node.textOffset()] == '\0') {
            return kResultMalformedData;
        }
    }
    const std::uint64_t count = node.childCount();
    if (count > 0) {
        // The sum is taken in 64 bits, so a large first index plus a count cannot wrap past the
        // check.
        if (static_cast<std::uint64_t>(node.firstChildOrGuid()) + count > nodes.size()) {
            return kResultMalformedData;
        }
    } else if (index != kRootIndex && node.firstChildOrGuid() >= guids.size()) {
        return kResultMalformedData;
    }
    // A key-0 node is a terminator and may not have children, which is what guidOfFinalNode
    // expects.
    if (index != kRootIndex && node.keyCharacter() == 0 && count != 0) {
        return kResultMalformedData;
    }
    const std::uint32_t parent = parentLinks[index];
    if (parent != kNoIndex && parent >= nodes.size()) {
        return kResultMalformedData;
    }
    return kResultOk;
}

// Every parent chain must reach "none": the path of a GUID is collected along it.
Result PathTable::validateParentChains() const {
    // A three-state walk: nodes on the chain being followed are kOnChain, so reaching one again
    // means a cycle. Reaching a kEndsWell node or none ends the chain. Each node joins a chain
    // only once, which keeps the check linear.
    enum : std::uint8_t { kUnvisited, kOnChain, kEndsWell };
    std::vector<std::uint8_t> state(nodes.size(), kUnvisited);
    std::vector<std::uint32_t> chain;
    for (std::size_t start = 0; start < nodes.size(); ++start) {
        chain.clear();
        std::uint32_t index = static_cast<std::uint32_t>(start);
        while (index != kNoIndex && state[index] == kUnvisited) {
            state[index] = kOnChain;
            chain.push_back(index);
            index = parentLinks[index];
        }
        if (index != kNoIndex && state[index] == kOnChain) {
            return kResultMalformedData;
        }
        for (const std::uint32_t visited : chain) {
            state[visited] = kEndsWell;
        }
    }
    return kResultOk;
}

Result lookupPathInStringTable(const PathTable& table, const char* path, Guid* guid) {
    if (table.nodes.empty() || table.characters.empty() || table.guids.empty()) {
        return kResultInternal;
    }
    const PathNode* current = &table.nodes[kRootIndex];
    const char* next = path;
    // Each step consumes the key character at one child, then the rest of that child's text. For
    // example, the path "Bus" matches a child keyed 'b' with text "bus", and "us" is then compared
    // against the remaining input without regard to case.
    while (*next != '\0') {
        const std::uint32_t count = current->childCount();
        if (count == 0) {
            return kResultNotFound;
        }
        const std::uint8_t wanted = static_cast<std::uint8_t>(foldCase(*next));
        const PathNode* match = nullptr;
        for (std::uint32_t i = 0; i < count && match == nullptr; ++i) {
            const std::size_t child = static_cast<std::size_t>(current->firstChildOrGuid()) + i;
            if (child >= table.nodes.size()) {
                return kResultInternal;
            }
            if (table.nodes[child].keyCharacter() == wanted) {
                match = &table.nodes[child];
            }
        }
        if (match == nullptr) {
            return kResultNotFound;
        }
        ++next;
        if (table.hasText(*match)) {
            if (match->textOffset() >= table.characters.size()) {
                return kResultInternal;
            }
            const char* rest = table.textOf(*match) + 1;
            for (; *rest != '\0'; ++rest, ++next) {
                // Input that ends inside a node's text does not match, since a path must cover
                // whole texts.
                if (*next == '\0' || foldCase(*rest) != foldCase(*next)) {
                    return kResultNotFound;
                }
            }
        }
        current = match;
    }
    // The loop ends only when the input is used up, so the final node is the one the whole path
    // reached.
    return guidOfFinalNode(table, *current, guid);
}

int findGUIDInStringTable(const PathTable& table, const Guid& guid) {
    // Returns -1 when the GUID is absent; otherwise its position, which also indexes leafLinks.
    const auto found = std::lower_bound(table.guids.begin(), table.guids.end(), guid);
    if (found == table.guids.end() || *found != guid) {
        return -1;
    }
    return static_cast<int>(found - table.guids.begin());
}

Result getPathFromStringTable(const PathTable& table, int guidIndex, Guid* guid, char* buffer, std::size_t bufferSize,
                              std::size_t* neededSize) {
    if (guidIndex < 0 || static_cast<std::size_t>(guidIndex) >= table.guids.size()) {
        return kResultInvalidArgument;
    }
    // Texts are appended reversed from leaf to root, and the whole string is reversed once at the
    // end: leaf "c" under parent "ab" gives "cba", then "abc".
    std::string reversed;
    std::uint32_t index = table.leafLinks[guidIndex];
    // A validated table has no cycles; the step bound keeps an unvalidated one from hanging.
    for (std::size_t steps = 0; index != PathTable::kNoIndex; ++steps) {
        if (index >= table.nodes.size() || steps > table.nodes.size()) {
            return kResultInternal;
        }
        const PathNode& node = table.nodes[index];
        if (table.hasText(node)) {
            if (node.textOffset() >= table.characters.size()) {
                return kResultInternal;
            }
            const std::string text(table.textOf(node));
            reversed.append(text.rbegin(), text.rend());
        }
        index = table.parentLinks[index];
    }
    const std::string path(reversed.rbegin(), reversed.rend());
    if (guid != nullptr) {
        *guid = table.guids[guidIndex];
    }
    if (neededSize != nullptr) {
        *neededSize = path.size() + 1;
    }
    // A buffer size of zero only reports the GUID and the needed size, which counts the
    // terminator.
    if (bufferSize == 0) {
        return kResultOk;
    }
    if (buffer == nullptr) {
        return kResultInvalidArgument;
    }
    // The copy always leaves room for the terminator and reports truncation when the path did not
    // fit.
    const std::size_t copied = std::min(path.size(), bufferSize - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return copied == path.size() ? kResultOk : kResultTruncated;
}

Result getPathForGUID(const PathTable& table, const Guid& guid, char* buffer, std::size_t bufferSize,
                      std::size_t* neededSize) {
    const int index = findGUIDInStringTable(table, guid);
    if (index < 0) {
        return kResultNotFound;
    }
    return getPathFromStringTable(table, index, nullptr, buffer, bufferSize, neededSize);
}

}  // namespace studio
}  // namespace soundkit
