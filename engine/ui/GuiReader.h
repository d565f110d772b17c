#pragma once

#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace gx {
class GxArray;
class GxDictionary;
class GxNode;
}  // namespace gx

namespace gx::extension {

class GuiAnimationManager;
class GuiKeyframe;
class GuiMemberVariableAssigner;
class GuiSelectorResolver;
class GuiSequence;
class GxData;
class GxNodeLoaderLibrary;
class GxNodeLoaderListener;

// Reads a UI document (".gui") into a tree of nodes: the bit-packed header, the string cache and
// the timelines, then one node record after another through the loaders of the library, binding
// named nodes and callbacks to the document root, the owner or the reader's own interfaces.
// A reader reads one document.
class GuiReader : public GxObject {
public:
    static constexpr uint32_t kMagic = 0x78676269;  // "ibgx" as a little-endian word
    static constexpr int kVersion = 5;
    // Member assignment and callback target types of records.
    static constexpr int kTargetNone = 0;
    static constexpr int kTargetDocumentRoot = 1;
    static constexpr int kTargetOwner = 2;
    // Records nest no deeper than this, nested documents included, so a hostile document cannot
    // exhaust the stack.
    static constexpr int kMaxNestingDepth = 64;

    GuiReader(GxNodeLoaderLibrary* library, GuiMemberVariableAssigner* memberVariableAssigner = nullptr,
              GuiSelectorResolver* selectorResolver = nullptr, GxNodeLoaderListener* nodeLoaderListener = nullptr);
    // The reader of a document nested in the parent's: same library, interfaces, root path and
    // loaded sprite sheets.
    explicit GuiReader(GuiReader* parentReader);
    ~GuiReader() override;
    bool init();

    GxNode* readNodeGraphFromFile(const char* fileName);
    GxNode* readNodeGraphFromFile(const char* fileName, GxObject* owner);
    GxNode* readNodeGraphFromFile(const char* fileName, GxObject* owner, const GxSize& parentSize);
    GxNode* readNodeGraphFromData(GxData* data, GxObject* owner, const GxSize& parentSize);
    GxNode* readFileWithCleanUp(bool cleanUp, GxDictionary* animationManagers);
    // Clears the user objects of the node and its whole subtree.
    void cleanUpNodeGraph(GxNode* node);

    bool readHeader();
    bool readStringCache();
    bool readSequences();
    GxNode* readNodeGraph(GxNode* parent);

    // Primitive reads; past the end of the data they give 0 or empty and the read fails.
    int readInt(bool isSigned);
    std::string readUTF8();
    bool readBool();
    unsigned char readByte();
    float readFloat();
    std::string readCachedString();
    // A count of elements that each take at least one byte; larger counts fail the read.
    int readCount();

    GuiKeyframe* readKeyframe(int propertyType);
    bool readCallbackKeyframesForSeq(GuiSequence* sequence);
    bool readSoundKeyframesForSeq(GuiSequence* sequence);

    // Reads the document that a placeholder embeds; its root's container has the given size.
    GxNode* readNestedDocument(const std::string& fileName, const GxSize& containerSize);

    static bool endsWith(const std::string& text, const std::string& suffix);
    static std::string lastPathComponent(const std::string& path);
    static std::string deletePathExtension(const std::string& path);
    static float getResolutionScale();

    bool isJSControlled() const { return jsControlled_; }
    // True once a read ran past the data or met a record it cannot follow.
    bool hasFailed() const { return failed_; }
    // For a record the reader cannot follow further: the read gives no tree, and the document is damaged.
    void failRead();
    const std::string& getGuiRootPath() const { return rootPath_; }
    GuiAnimationManager* getAnimationManager() const { return animationManager_; }
    void setAnimationManager(GuiAnimationManager* manager);
    GxDictionary* getAnimationManagers() const { return animationManagers_; }
    GuiMemberVariableAssigner* getGuiMemberVariableAssigner() const { return memberVariableAssigner_; }
    GuiSelectorResolver* getGuiSelectorResolver() const { return selectorResolver_; }
    GxNodeLoaderListener* getNodeLoaderListener() const { return nodeLoaderListener_; }
    std::set<std::string>* getAnimatedProperties() { return animatedProperties_; }
    std::set<std::string>& getLoadedSpriteSheet() { return loadedSpriteSheets_; }
    GxObject* getOwner() const { return owner_; }

    void addOwnerOutletName(const std::string& name) { ownerOutletNames_.push_back(name); }
    void addOwnerOutletNode(GxNode* node);
    void addOwnerCallbackName(const std::string& name) { ownerCallbackNames_.push_back(name); }
    void addOwnerCallbackNode(GxNode* node);
    void addOwnerCallbackControlEvents(int controlEvents);
    GxArray* getOwnerOutletNames();
    GxArray* getOwnerCallbackNames();
    GxArray* getOwnerOutletNodes() const { return ownerOutletNodes_; }
    GxArray* getOwnerCallbackNodes() const { return ownerCallbackNodes_; }
    GxArray* getOwnerCallbackControlEvents() const { return ownerCallbackControlEvents_; }
    GxArray* getNodesWithAnimationManagers() const { return nodesWithAnimationManagers_; }
    GxArray* getAnimationManagersForNodes() const { return animationManagersForNodes_; }
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(GxNode* node);
    void addDocumentCallbackControlEvents(int controlEvents);

    // Takes the document bytes (retained) and starts the primitive reads at their first bit.
    void startReading(GxData* data);

private:
    bool hasBytes(uint64_t count) const;
    // The bytes of a file, autoreleased; empty when it cannot be read.
    static GxData* readFileData(const std::string& fileName);
    // After a read of the file that gave no tree: tells the resource failure when the file, not a
    // node of it, is at fault (it cannot be read, is not a UI document or is damaged).
    void reportUnreadDocument(const std::string& path) const;
    // After a node's exception left a read: what that read set up goes, so the reader can read again.
    void discardThrownRead(int depthBefore);
    void readAnimatedProperties(GxNode* node);
    void replacePlaceholder(GxNode*& node);
    void assignMember(GxNode* node, int assignmentType, const std::string& memberName);
    void assignCustomProperties(GxNode* node, GxDictionary* customProperties);

    GxData* data_ = nullptr;
    const unsigned char* bytes_ = nullptr;
    uint64_t size_ = 0;
    int currentByte_ = -1;
    int currentBit_ = -1;
    std::vector<std::string> stringCache_;
    std::set<std::string> loadedSpriteSheets_;
    GxObject* owner_ = nullptr;
    GuiAnimationManager* animationManager_ = nullptr;
    GxDictionary* animationManagers_ = nullptr;
    std::set<std::string>* animatedProperties_ = nullptr;
    GxNodeLoaderLibrary* library_ = nullptr;
    GxNodeLoaderListener* nodeLoaderListener_ = nullptr;
    GuiMemberVariableAssigner* memberVariableAssigner_ = nullptr;
    GuiSelectorResolver* selectorResolver_ = nullptr;
    std::vector<std::string> ownerOutletNames_;
    GxArray* ownerOutletNodes_ = nullptr;
    GxArray* nodesWithAnimationManagers_ = nullptr;
    GxArray* animationManagersForNodes_ = nullptr;
    std::vector<std::string> ownerCallbackNames_;
    GxArray* ownerCallbackNodes_ = nullptr;
    GxArray* ownerCallbackControlEvents_ = nullptr;
    std::string rootPath_;
    bool jsControlled_ = false;

    bool failed_ = false;
    // What is wrong with the document's bytes, from the first fault the read met; empty when the read
    // failed for another reason (a loader that made no node) or not at all.
    std::string problem_;
    // Record depth of this read, counting the records of the documents that embed it.
    int depth_ = 0;
    // The files being read along the chain of embedding documents, to refuse a document that
    // embeds itself.
    std::vector<std::string> openFiles_;
};

}  // namespace gx::extension
