/*
 * Reads a binary UI document into a node tree: a header with magic, version and a script-control
 * flag, then a string table, then sequences with callback and sound keyframes, then nested node
 * records. Each record names a loader class in the library; the loader builds the node and parses
 * its properties through this reader's read methods, then animated properties, member assignments
 * and custom properties are applied and children are read recursively. Reading moves a byte and
 * bit cursor over bytes_, and any overrun or bad value sets failed_, which stops every counted
 * loop and drops the tree. Embedded documents are read by child readers that start from copies of
 * this reader's open-file list, depth and sprite-sheet set, and that add to the same
 * node-to-manager dictionary. The animation manager collects sequences, the root node and, in
 * script-controlled mode, outlet and callback names.
 */
#include "engine/ui/GuiReader.h"

#include "engine/content/GxSpriteFrame.h"
#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxArray.h"
#include "engine/core/GxData.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxResourceFailure.h"
#include "engine/core/GxString.h"
#include "engine/scene/GxDirector.h"
#include "engine/scene/GxNode.h"
#include "engine/ui/GuiAnimationManager.h"
#include "engine/ui/GuiCallbacks.h"
#include "engine/ui/GuiFile.h"
#include "engine/ui/GuiSequence.h"
#include "engine/ui/GuiValue.h"
#include "engine/ui/GxNodeLoader.h"
#include "engine/ui/GxNodeLoaderLibrary.h"

#include <cstdio>
#include <cstring>

namespace gx::extension {

namespace {

// Appended to names that lack it; nested documents get it after their own extension is stripped.
constexpr const char* kDocumentSuffix = ".gui";
// The document's one process-wide resolution scale: nothing changes it.
constexpr float kResolutionScale = 1.0f;
// Float codes: the types below 5 stand for a value or a following integer code.
enum FloatType { kFloat0 = 0, kFloat1 = 1, kFloatMinus1 = 2, kFloatHalf = 3, kFloatInteger = 4 };
// Easing types that carry an option (rate or period).
constexpr int kFirstEasingWithOption = 2;
// Inclusive range: easing types 2 through 7 carry one extra float in a keyframe, while 0, 1 and 8
// do not.
constexpr int kLastEasingWithOption = 7;
// An integer code has at most this many leading zero bits while its value fits 64 bits.
constexpr int kMaxIntegerCodeZeroBits = 63;

// snprintf truncates output longer than the 64-byte buffer; with "%f", 0.5 gives "0.500000".
std::string formatted(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

}  // namespace

// Only the library is retained; the listener, assigner and resolver are held as plain pointers.
GuiReader::GuiReader(GxNodeLoaderLibrary* library, GuiMemberVariableAssigner* memberVariableAssigner,
                     GuiSelectorResolver* selectorResolver, GxNodeLoaderListener* nodeLoaderListener)
    : library_(library),
      nodeLoaderListener_(nodeLoaderListener),
      memberVariableAssigner_(memberVariableAssigner),
      selectorResolver_(selectorResolver) {
    if (library_ != nullptr) {
        library_->retain();
    }
    init();
}

// Copying depth and the open-file list lets the nesting cap and the self-embedding check span
// documents; the library is retained again so each reader's destructor releases its own reference.
GuiReader::GuiReader(GuiReader* parentReader)
    : loadedSpriteSheets_(parentReader->loadedSpriteSheets_),
      library_(parentReader->library_),
      nodeLoaderListener_(parentReader->nodeLoaderListener_),
      memberVariableAssigner_(parentReader->memberVariableAssigner_),
      selectorResolver_(parentReader->selectorResolver_),
      rootPath_(parentReader->rootPath_),
      depth_(parentReader->depth_),
      openFiles_(parentReader->openFiles_) {
    if (library_ != nullptr) {
        library_->retain();
    }
    init();
}

// The two node/manager arrays released here exist only after a script-controlled read.
GuiReader::~GuiReader() {
    gxReleaseIfHeld(owner_);
    gxReleaseIfHeld(data_);
    gxReleaseIfHeld(library_);
    gxReleaseIfHeld(ownerOutletNodes_);
    gxReleaseIfHeld(ownerCallbackNodes_);
    gxReleaseIfHeld(ownerCallbackControlEvents_);
    gxReleaseIfHeld(nodesWithAnimationManagers_);
    gxReleaseIfHeld(animationManagersForNodes_);
    gxReleaseIfHeld(animationManager_);
}

// The root container size set here is overridden per read by readNodeGraphFromData and
// readNestedDocument.
bool GuiReader::init() {
    ownerOutletNodes_ = new GxArray();
    ownerCallbackNodes_ = new GxArray();
    ownerCallbackControlEvents_ = new GxArray();
    animationManager_ = new GuiAnimationManager();
    animationManager_->setRootContainerSize(GxDirector::sharedDirector()->getWinSize());
    return true;
}

// Reads with no owner, sized to the window.
GxNode* GuiReader::readNodeGraphFromFile(const char* fileName) {
    return readNodeGraphFromFile(fileName, nullptr, GxDirector::sharedDirector()->getWinSize());
}

// Same as above but with an owner for member assignment.
GxNode* GuiReader::readNodeGraphFromFile(const char* fileName, GxObject* owner) {
    return readNodeGraphFromFile(fileName, owner, GxDirector::sharedDirector()->getWinSize());
}

// The full path stays on openFiles_ while the document is read, so a nested document leading back
// to it is refused; it is popped both on return and on a thrown exception to keep the list
// balanced.
GxNode* GuiReader::readNodeGraphFromFile(const char* fileName, GxObject* owner, const GxSize& parentSize) {
    // An empty or null name returns null without any report.
    if (fileName == nullptr || fileName[0] == '\0') {
        return nullptr;
    }
    std::string name = fileName;
    // For example "menu" becomes "menu.gui" while "menu.gui" is kept as is.
    if (!endsWith(name, kDocumentSuffix)) {
        name += kDocumentSuffix;
    }
    const std::string path = GxFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    openFiles_.push_back(path);
    GxNode* root = nullptr;
    try {
        root = readNodeGraphFromData(readFileData(path), owner, parentSize);
    } catch (...) {
        openFiles_.pop_back();
        throw;
    }
    openFiles_.pop_back();
    // A null root is reported only when a reason text can be found.
    if (root == nullptr) {
        reportUnreadDocument(path);
    }
    return root;
}

// Marks the read failed; the text is set only for the first fault, and a loader that made no node
// leaves it empty.
void GuiReader::failRead() {
    // The first fault decides: a read already failed by a loader that made no node was not the bytes'.
    if (!failed_ && problem_.empty()) {
        problem_ = "is truncated or damaged";
    }
    failed_ = true;
}

// For zero bytes the file utilities are asked why the data is empty; otherwise problem_ is used.
// When neither has text nothing is reported, as when no loader exists for a record's class, which
// returns null without setting problem_.
void GuiReader::reportUnreadDocument(const std::string& path) const {
    std::string problem = size_ == 0 ? GxFileUtils::sharedFileUtils()->fileDataProblem(path.c_str()) : std::string();
    if (problem.empty()) {
        problem = problem_;
    }
    if (!problem.empty()) {
        reportResourceFailure({path, problem});
    }
}

// The buffer from getFileData is freed once GxData is built from it; a null buffer gives an empty
// GxData, so a missing file reaches readHeader as zero bytes.
GxData* GuiReader::readFileData(const std::string& fileName) {
    unsigned long size = 0;
    unsigned char* bytes = GxFileUtils::sharedFileUtils()->getFileData(fileName.c_str(), "rb", &size);
    auto* data = new GxData(bytes, bytes != nullptr ? size : 0);
    delete[] bytes;
    data->autorelease();
    return data;
}

// Retaining data keeps bytes_ valid for the whole read; the cursor restarts at bit 0 of byte 0.
void GuiReader::startReading(GxData* data) {
    gxReplaceRetained(data_, data);
    bytes_ = data->getBytes();
    size_ = bytes_ != nullptr ? data->getSize() : 0;
    currentByte_ = 0;
    currentBit_ = 0;
}

// Sets owner and container size, reads the tree, autoplays unless script-controlled, then gives
// each node in the shared dictionary its animation manager as user object.
GxNode* GuiReader::readNodeGraphFromData(GxData* data, GxObject* owner, const GxSize& parentSize) {
    startReading(data);
    gxReplaceRetained(owner_, owner);
    animationManager_->setRootContainerSize(parentSize);
    animationManager_->setOwner(owner_);
    GxDictionary* animationManagers = GxDictionary::create();
    GxNode* root = nullptr;
    // Saved so a throw from deep inside nested records can reset depth_ to its entry value.
    const int depthBefore = depth_;
    try {
        root = readFileWithCleanUp(true, animationManagers);
    } catch (...) {
        discardThrownRead(depthBefore);
        throw;
    }
    // Autoplay runs with zero tween; an autoplay id of -1 means none.
    if (root != nullptr && animationManager_->getAutoPlaySequenceId() != -1 && !jsControlled_) {
        animationManager_->runAnimationsForSequenceIdTweenDuration(animationManager_->getAutoPlaySequenceId(), 0);
    }
    // In script mode these arrays list nodes and their managers in parallel for the script side.
    if (jsControlled_) {
        nodesWithAnimationManagers_ = new GxArray();
        animationManagersForNodes_ = new GxArray();
    }
    if (root == nullptr) {
        return nullptr;
    }
    // Keys are node pointers stored as integers; the dictionary holds this document's root and the
    // roots of every nested document read through it.
    for (GxDictElement* element = animationManagers->getFirstElement(); element != nullptr;
         element = element->getNext()) {
        auto* node = reinterpret_cast<GxNode*>(element->getIntKey());
        node->setUserObject(element->getObject());
        if (jsControlled_) {
            nodesWithAnimationManagers_->addObject(node);
            animationManagersForNodes_->addObject(element->getObject());
        }
    }
    return root;
}

// Restores the per-read state so the reader can be used again after a thrown read.
void GuiReader::discardThrownRead(int depthBefore) {
    depth_ = depthBefore;
    animatedProperties_ = nullptr;
    animationManagers_ = nullptr;
    stringCache_.clear();
    ownerOutletNames_.clear();
    ownerOutletNodes_->removeAllObjects();
    ownerCallbackNames_.clear();
    ownerCallbackNodes_->removeAllObjects();
    ownerCallbackControlEvents_->removeAllObjects();
    // The manager holds the thrown document's root, sequences and timelines: a fresh one takes its place.
    auto* manager = new GuiAnimationManager();
    manager->setRootContainerSize(animationManager_->getRootContainerSize());
    manager->setOwner(owner_);
    setAnimationManager(manager);
    manager->release();
}

// The order is fixed: records refer to string-table indices and sequence ids, so the table and
// sequences must be read before any node.
GxNode* GuiReader::readFileWithCleanUp(bool cleanUp, GxDictionary* animationManagers) {
    if (!readHeader()) {
        return nullptr;
    }
    readStringCache();
    readSequences();
    // Set before the graph so nested documents add their managers to the same dictionary.
    animationManagers_ = animationManagers;
    GxNode* root = failed_ ? nullptr : readNodeGraph(nullptr);
    if (failed_) {
        // A document that ends inside a record, or that a record cannot follow, gives no tree; what
        // its nested documents started running stops with it.
        if (root != nullptr) {
            root->cleanup();
        }
        return nullptr;
    }
    if (root == nullptr) {
        return nullptr;
    }
    // The root pointer is the key, matching the cast back in readNodeGraphFromData.
    animationManagers_->setObject(animationManager_, reinterpret_cast<intptr_t>(root));
    // Only the top-level read clears user objects; nested reads pass false because the top-level
    // pass covers their nodes and then sets managers again.
    if (cleanUp) {
        cleanUpNodeGraph(root);
    }
    return root;
}

// Recursion follows the built tree, whose record depth is capped by kMaxNestingDepth.
void GuiReader::cleanUpNodeGraph(GxNode* node) {
    node->setUserObject(nullptr);
    if (GxArray* children = node->getChildren()) {
        for (GxObject* child : *children) {
            cleanUpNodeGraph(static_cast<GxNode*>(child));
        }
    }
}

// Layout: four magic bytes, an unsigned integer code for the version, then one byte for the
// script-control flag.
bool GuiReader::readHeader() {
    if (bytes_ == nullptr || !hasBytes(4)) {
        problem_ = "is not a UI document";
        return false;
    }
    // Little-endian: byte 0 is the lowest eight bits.
    const uint32_t magic = static_cast<uint32_t>(bytes_[0]) | static_cast<uint32_t>(bytes_[1]) << 8 |
                           static_cast<uint32_t>(bytes_[2]) << 16 | static_cast<uint32_t>(bytes_[3]) << 24;
    currentByte_ += 4;
    if (magic != kMagic) {
        problem_ = "is not a UI document";
        return false;
    }
    const int version = readInt(false);
    if (failed_) {
        return false;
    }
    if (version != kVersion) {
        GxLog("WARNING! Incompatible gui file version (file: %d reader: %d)", version, kVersion);
        problem_ = "is a UI document of version " + std::to_string(version) + ", not " + std::to_string(kVersion);
        return false;
    }
    // The manager must know the mode before sequences and records are read.
    jsControlled_ = readBool();
    animationManager_->setJSControlled(jsControlled_);
    return !failed_;
}

// Always returns true; callers check failed_, and the loop stops at the first bad string.
bool GuiReader::readStringCache() {
    const int count = readCount();
    for (int index = 0; index < count && !failed_; ++index) {
        stringCache_.push_back(readUTF8());
    }
    return true;
}

// Each sequence holds duration, name, id, signed chained id, callback keyframes and sound
// keyframes in that order; a signed autoplay id follows all of them.
bool GuiReader::readSequences() {
    GxArray* sequences = animationManager_->getSequences();
    const int count = readCount();
    for (int index = 0; index < count && !failed_; ++index) {
        GuiSequence* sequence = GuiSequence::create();
        sequence->setDuration(readFloat());
        sequence->setName(readCachedString());
        sequence->setSequenceId(readInt(false));
        sequence->setChainedSequenceId(readInt(true));
        readCallbackKeyframesForSeq(sequence);
        readSoundKeyframesForSeq(sequence);
        sequences->addObject(sequence);
    }
    animationManager_->setAutoPlaySequenceId(readInt(true));
    return true;
}

// A count of 0 leaves the sequence without a callback channel.
bool GuiReader::readCallbackKeyframesForSeq(GuiSequence* sequence) {
    const int count = readCount();
    if (count == 0) {
        return true;
    }
    GuiSequenceProperty* channel = GuiSequenceProperty::create();
    for (int index = 0; index < count && !failed_; ++index) {
        const float time = readFloat();
        const std::string selectorName = readCachedString();
        const int targetType = readInt(false);
        GuiKeyframe* keyframe = GuiKeyframe::create();
        keyframe->setTime(time);
        // The value is a two-string array: selector name and target type as text.
        keyframe->setValue(GxArray::create(GxString::create(selectorName), GxString::create(std::to_string(targetType))));
        // In script mode target type 1 with selector "onDone" is listed as "1:onDone".
        if (jsControlled_) {
            animationManager_->getKeyframeCallbacks()->addObject(
                GxString::create(std::to_string(targetType) + ":" + selectorName));
        }
        channel->getKeyframes()->addObject(keyframe);
    }
    sequence->setCallbackChannel(channel);
    return true;
}

// The keyframe value is the sound file followed by pitch, pan and gain as "%f" text, so pitch 1
// gives "1.000000".
bool GuiReader::readSoundKeyframesForSeq(GuiSequence* sequence) {
    const int count = readCount();
    if (count == 0) {
        return true;
    }
    GuiSequenceProperty* channel = GuiSequenceProperty::create();
    for (int index = 0; index < count && !failed_; ++index) {
        const float time = readFloat();
        const std::string soundFile = readCachedString();
        const float pitch = readFloat();
        const float pan = readFloat();
        const float gain = readFloat();
        GuiKeyframe* keyframe = GuiKeyframe::create();
        keyframe->setTime(time);
        keyframe->setValue(GxArray::create(GxString::create(soundFile), GxString::create(formatted("%f", pitch)),
                                           GxString::create(formatted("%f", pan)),
                                           GxString::create(formatted("%f", gain))));
        channel->getKeyframes()->addObject(keyframe);
    }
    sequence->setSoundChannel(channel);
    return true;
}

// Reads time, easing type, an easing option only for types 2 to 7, then a value whose layout
// depends on the property type; other property types read no value and leave it unset.
GuiKeyframe* GuiReader::readKeyframe(int propertyType) {
    GuiKeyframe* keyframe = GuiKeyframe::create();
    keyframe->setTime(readFloat());
    const int easingType = readInt(false);
    keyframe->setEasingType(easingType);
    if (easingType >= kFirstEasingWithOption && easingType <= kLastEasingWithOption) {
        keyframe->setEasingOpt(readFloat());
    }
    switch (propertyType) {
        case kGuiPropTypePosition:
        case kGuiPropTypeScaleLock:
        case kGuiPropTypeFloatXY: {
            const float x = readFloat();
            const float y = readFloat();
            keyframe->setValue(GxArray::create(GuiValue::create(x), GuiValue::create(y)));
            break;
        }
        case kGuiPropTypeDegrees:
            keyframe->setValue(GuiValue::create(readFloat()));
            break;
        case kGuiPropTypeCheck:
            keyframe->setValue(GuiValue::create(readBool()));
            break;
        case kGuiPropTypeByte:
            keyframe->setValue(GuiValue::create(readByte()));
            break;
        case kGuiPropTypeColor3: {
            const unsigned char red = readByte();
            const unsigned char green = readByte();
            const unsigned char blue = readByte();
            keyframe->setValue(gxColor3BWapper::create(gxColor3B{red, green, blue}));
            break;
        }
        // An empty sheet name means a standalone image under rootPath_, used whole as the frame;
        // an image that fails to load leaves the value unset.
        case kGuiPropTypeSpriteFrame: {
            const std::string sheet = readCachedString();
            const std::string frameName = readCachedString();
            if (failed_) {
                break;
            }
            if (sheet.empty()) {
                const std::string file = rootPath_ + frameName;
                if (GxTexture2D* texture = GxTextureCache::sharedTextureCache()->addImage(file.c_str())) {
                    const GxSize size = texture->getContentSize();
                    keyframe->setValue(
                        GxSpriteFrame::createWithTexture(texture, GxRect(0, 0, size.width, size.height)));
                }
                break;
            }
            const std::string sheetPath = rootPath_ + sheet;
            // The set stops a sheet's frames being added again; nested readers work on a copy, so
            // sheets they load are not recorded here.
            if (loadedSpriteSheets_.count(sheetPath) == 0) {
                GxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheetPath.c_str());
                loadedSpriteSheets_.insert(sheetPath);
            }
            keyframe->setValue(GxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str()));
            break;
        }
        default:
            break;
    }
    return keyframe;
}

// Record layout: class name, controller name only in script mode, assignment type, member name
// unless the type is none, animated properties, loader-parsed properties, child count and
// children.
GxNode* GuiReader::readNodeGraph(GxNode* parent) {
    if (failed_) {
        return nullptr;
    }
    // Caps recursion so deeply nested records cannot exhaust the stack; depth carries over into
    // nested documents.
    if (depth_ >= kMaxNestingDepth) {
        GxLog("GuiReader: records nested deeper than %d", kMaxNestingDepth);
        failRead();
        return nullptr;
    }
    const std::string className = readCachedString();
    std::string controllerName;
    if (jsControlled_) {
        controllerName = readCachedString();
    }
    const int assignmentType = readInt(false);
    std::string memberName;
    if (assignmentType != kTargetNone) {
        memberName = readCachedString();
    }
    if (failed_) {
        return nullptr;
    }
    // A missing loader returns null without setting failed_, so the parent drops this child and no
    // problem text is recorded.
    GxNodeLoader* loader = library_ != nullptr ? library_->getGxNodeLoader(className.c_str()) : nullptr;
    if (loader == nullptr) {
        GxLog("no corresponding node loader for %s", className.c_str());
        return nullptr;
    }
    GxNode* node = loader->loadGxNode(parent, this);
    if (node == nullptr) {
        // The record's properties belong to a node that does not exist: the rest cannot be followed,
        // though the document itself is sound.
        GxLog("GuiReader: the loader of %s made no node", className.c_str());
        failed_ = true;
        return nullptr;
    }
    // Counts records currently open; decremented after the children are read.
    ++depth_;
    // The first node built becomes the manager's root; nested readers have their own manager.
    if (animationManager_->getRootNode() == nullptr) {
        animationManager_->setRootNode(node);
    }
    if (jsControlled_ && node == animationManager_->getRootNode()) {
        animationManager_->setDocumentControllerName(controllerName);
    }
    // The set is visible through animatedProperties_ only while this node's own properties are
    // parsed; the pointer is cleared before the children run so it never outlives the local set.
    std::set<std::string> animatedProperties;
    animatedProperties_ = &animatedProperties;
    readAnimatedProperties(node);
    loader->parseProperties(node, parent, this);
    // After replacement node is the embedded root, but the flag keeps this record treated as a
    // placeholder.
    const bool placeholder = dynamic_cast<GuiFile*>(node) != nullptr;
    if (placeholder) {
        replacePlaceholder(node);
    }
    animatedProperties_ = nullptr;
    // After a failure no member or custom property is assigned.
    if (!failed_) {
        assignMember(node, assignmentType, memberName);
        assignCustomProperties(node, loader->getCustomProperties());
    }

    const int childCount = readCount();
    for (int index = 0; index < childCount && !failed_; ++index) {
        if (GxNode* child = readNodeGraph(node)) {
            node->addChild(child);
        }
    }
    --depth_;
    // Placeholders are skipped because the nested reader already notified its own root; a node
    // that implements the listener is told in place of the reader's listener.
    if (!placeholder && !failed_) {
        if (auto* listener = dynamic_cast<GxNodeLoaderListener*>(node)) {
            listener->onNodeLoaded(node, loader);
        } else if (nodeLoaderListener_ != nullptr) {
            nodeLoaderListener_->onNodeLoaded(node, loader);
        }
    }
    return node;
}

// Builds sequence id to a dictionary of properties by name; the node is added to the manager only
// when it has at least one sequence.
void GuiReader::readAnimatedProperties(GxNode* node) {
    GxDictionary* nodeSequences = GxDictionary::create();
    const int sequenceCount = readCount();
    for (int sequenceIndex = 0; sequenceIndex < sequenceCount && !failed_; ++sequenceIndex) {
        const int sequenceId = readInt(false);
        GxDictionary* properties = GxDictionary::create();
        const int propertyCount = readCount();
        for (int propertyIndex = 0; propertyIndex < propertyCount && !failed_; ++propertyIndex) {
            GuiSequenceProperty* property = GuiSequenceProperty::create();
            property->setName(readCachedString());
            property->setType(readInt(false));
            animatedProperties_->insert(property->getName());
            const int keyframeCount = readCount();
            for (int keyframeIndex = 0; keyframeIndex < keyframeCount && !failed_; ++keyframeIndex) {
                property->getKeyframes()->addObject(readKeyframe(property->getType()));
            }
            properties->setObject(property, property->getName());
        }
        nodeSequences->setObject(properties, intptr_t{sequenceId});
    }
    if (nodeSequences->count() > 0) {
        animationManager_->addNode(node, nodeSequences);
    }
}

// The embedded root takes the placeholder's position, rotation, scales and tag, becomes visible,
// inherits its animations and, if needed, its root-node role.
void GuiReader::replacePlaceholder(GxNode*& node) {
    auto* placeholder = static_cast<GuiFile*>(node);
    GxNode* embedded = placeholder->getGuiFileNode();
    if (embedded == nullptr) {
        // Nothing was embedded: the empty placeholder keeps its place.
        return;
    }
    embedded->setPosition(placeholder->getPosition());
    embedded->setRotation(placeholder->getRotation());
    embedded->setScaleX(placeholder->getScaleX());
    embedded->setScaleY(placeholder->getScaleY());
    embedded->setTag(placeholder->getTag());
    embedded->setVisible(true);
    animationManager_->moveAnimationsFromNode(placeholder, embedded);
    if (animationManager_->getRootNode() == placeholder) {
        animationManager_->setRootNode(embedded);
    }
    // Retain then autorelease keeps the embedded root alive after setGuiFileNode(nullptr) drops
    // the placeholder's reference, until the caller adds it as a child.
    embedded->retain();
    embedded->autorelease();
    placeholder->setGuiFileNode(nullptr);
    node = embedded;
}

// Script mode only records names and nodes; otherwise the target's own assigner is tried first and
// the reader's assigner is the fallback when it declines.
void GuiReader::assignMember(GxNode* node, int assignmentType, const std::string& memberName) {
    if (assignmentType == kTargetNone) {
        return;
    }
    if (jsControlled_) {
        if (assignmentType == kTargetDocumentRoot) {
            animationManager_->addDocumentOutletName(memberName);
            animationManager_->addDocumentOutletNode(node);
        } else {
            addOwnerOutletName(memberName);
            addOwnerOutletNode(node);
        }
        return;
    }
    // Any type other than document root or owner gives a null target and no assignment.
    GxObject* target = assignmentType == kTargetDocumentRoot ? static_cast<GxObject*>(animationManager_->getRootNode())
                       : assignmentType == kTargetOwner      ? owner_
                                                             : nullptr;
    if (target == nullptr) {
        return;
    }
    auto* assigner = dynamic_cast<GuiMemberVariableAssigner*>(target);
    const bool assigned = assigner != nullptr && assigner->onAssignGuiMemberVariable(target, memberName.c_str(), node);
    if (!assigned && memberVariableAssigner_ != nullptr) {
        memberVariableAssigner_->onAssignGuiMemberVariable(target, memberName.c_str(), node);
    }
}

// Custom properties go only to nodes that implement the assigner and never in script mode; each
// declined property falls back to the reader's assigner.
void GuiReader::assignCustomProperties(GxNode* node, GxDictionary* customProperties) {
    auto* assigner = dynamic_cast<GuiMemberVariableAssigner*>(node);
    if (customProperties == nullptr || customProperties->count() == 0 || jsControlled_ || assigner == nullptr) {
        return;
    }
    for (GxDictElement* element = customProperties->getFirstElement(); element != nullptr;
         element = element->getNext()) {
        const std::string name = element->getStrKeyString();
        auto* value = static_cast<GuiValue*>(element->getObject());
        if (!assigner->onAssignGuiCustomProperty(node, name.c_str(), value) && memberVariableAssigner_ != nullptr) {
            memberVariableAssigner_->onAssignGuiCustomProperty(node, name.c_str(), value);
        }
    }
}

// The extension is cut at the last dot, so "ui/" with "panel.x" gives "ui/panel.gui"; a dot in a
// folder name with none in the file cuts there instead.
GxNode* GuiReader::readNestedDocument(const std::string& fileName, const GxSize& containerSize) {
    const std::string name = deletePathExtension(rootPath_ + fileName) + kDocumentSuffix;
    const std::string path = GxFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    // openFiles_ holds every enclosing document, so any cycle of embedding is refused, not just
    // direct self-embedding.
    for (const std::string& open : openFiles_) {
        if (open == path) {
            GxLog("GuiReader: %s embeds itself", path.c_str());
            return nullptr;
        }
    }
    // The path is pushed on the nested copy only, so it leaves this reader's list unchanged.
    auto* nested = new GuiReader(this);
    nested->autorelease();
    nested->openFiles_.push_back(path);
    GuiAnimationManager* nestedManager = nested->getAnimationManager();
    nestedManager->setRootContainerSize(containerSize);
    nested->startReading(readFileData(path));
    gxReplaceRetained(nested->owner_, owner_);
    nestedManager->setOwner(owner_);
    // The nested reader shares this dictionary, so its root's manager is given to that root later
    // by the top-level read.
    GxNode* nestedRoot = nested->readFileWithCleanUp(false, animationManagers_);
    if (nestedRoot == nullptr) {
        nested->reportUnreadDocument(path);
    }
    if (nestedRoot != nullptr && nestedManager->getAutoPlaySequenceId() != -1) {
        nestedManager->runAnimationsForSequenceIdTweenDuration(nestedManager->getAutoPlaySequenceId(), 0);
    }
    // In script mode with no owner, the nested document's owner names and nodes are moved up to
    // this reader, paired by index up to the shorter list.
    if (jsControlled_ && nested->isJSControlled() && nested->owner_ == nullptr) {
        // A null node was never listed, so a name may have no node.
        for (size_t index = 0; index < nested->ownerCallbackNames_.size() &&
                               index < nested->ownerCallbackNodes_->count();
             ++index) {
            addOwnerCallbackName(nested->ownerCallbackNames_[index]);
            addOwnerCallbackNode(static_cast<GxNode*>(nested->ownerCallbackNodes_->objectAtIndex(index)));
        }
        for (size_t index = 0;
             index < nested->ownerOutletNames_.size() && index < nested->ownerOutletNodes_->count(); ++index) {
            addOwnerOutletName(nested->ownerOutletNames_[index]);
            addOwnerOutletNode(static_cast<GxNode*>(nested->ownerOutletNodes_->objectAtIndex(index)));
        }
    }
    return nestedRoot;
}

// Checks that count bytes remain after the cursor; testing the cursor against size_ first keeps
// the subtraction from wrapping. With size 10 and cursor 8, a count of 2 passes and 3 fails.
bool GuiReader::hasBytes(uint64_t count) const {
    return currentByte_ >= 0 && static_cast<uint64_t>(currentByte_) <= size_ &&
           count <= size_ - static_cast<uint64_t>(currentByte_);
}

// Example: bits 0,0,1,1,0 give 2 zeros, value 1 then 3 then 6; unsigned returns 5, signed returns
// -3 since 6 is even, while 5 would give 2 and a lone 1 bit gives 0 both ways.
int GuiReader::readInt(bool isSigned) {
    // Bits run from each byte's least significant bit: a run of n zero bits, a one bit, then n bits
    // of the value, most significant first.
    auto nextBit = [this](bool* bit) {
        if (!hasBytes(1)) {
            failRead();
            return false;
        }
        *bit = (bytes_[currentByte_] >> currentBit_) & 1;
        if (++currentBit_ == 8) {
            currentBit_ = 0;
            ++currentByte_;
        }
        return true;
    };
    int zeroBits = 0;
    bool bit = false;
    while (nextBit(&bit) && !bit) {
        ++zeroBits;
        if (zeroBits > kMaxIntegerCodeZeroBits) {
            failRead();
        }
        if (failed_) {
            break;
        }
    }
    uint64_t value = 1;
    for (int index = 0; index < zeroBits && !failed_; ++index) {
        if (nextBit(&bit)) {
            value = value << 1 | (bit ? 1 : 0);
        }
    }
    // Each integer ends on a byte boundary; the rest of a partly used byte is skipped.
    if (currentBit_ != 0) {
        currentBit_ = 0;
        ++currentByte_;
    }
    if (failed_) {
        return 0;
    }
    if (!isSigned) {
        // value - 1 is cut to 32 bits, so codes above that range wrap.
        return static_cast<int>(static_cast<uint32_t>(value - 1));
    }
    const int64_t half = static_cast<int64_t>(value / 2);
    return static_cast<int>(static_cast<uint32_t>(value % 2 == 1 ? half : -half));
}

// Each counted item uses at least one byte, so a count larger than the bytes left is rejected at
// once.
int GuiReader::readCount() {
    const int count = readInt(false);
    if (count < 0 || !hasBytes(static_cast<uint64_t>(count))) {
        failRead();
        return 0;
    }
    return count;
}

unsigned char GuiReader::readByte() {
    if (!hasBytes(1)) {
        failRead();
        return 0;
    }
    return bytes_[currentByte_++];
}

bool GuiReader::readBool() { return readByte() != 0; }

// Type bytes 0 to 4 are the codes above, with 4 followed by a signed integer code; any other type
// byte is followed by four little-endian bytes holding the float's bits.
float GuiReader::readFloat() {
    const unsigned char type = readByte();
    switch (type) {
        case kFloat0:
            return 0.0f;
        case kFloat1:
            return 1.0f;
        case kFloatMinus1:
            return -1.0f;
        case kFloatHalf:
            return 0.5f;
        case kFloatInteger:
            return static_cast<float>(readInt(true));
        default: {
            if (!hasBytes(4)) {
                failRead();
                return 0.0f;
            }
            const uint32_t word = static_cast<uint32_t>(bytes_[currentByte_]) |
                                  static_cast<uint32_t>(bytes_[currentByte_ + 1]) << 8 |
                                  static_cast<uint32_t>(bytes_[currentByte_ + 2]) << 16 |
                                  static_cast<uint32_t>(bytes_[currentByte_ + 3]) << 24;
            currentByte_ += 4;
            float value = 0.0f;
            static_assert(sizeof value == sizeof word, "floats are 32 bits");
            std::memcpy(&value, &word, sizeof value);
            return value;
        }
    }
}

// The length is two bytes, high first, so 0x01 then 0x02 gives 258 bytes.
std::string GuiReader::readUTF8() {
    const unsigned char high = readByte();
    const unsigned char low = readByte();
    const uint64_t length = static_cast<uint64_t>(high) << 8 | low;
    if (failed_ || !hasBytes(length)) {
        failRead();
        return std::string();
    }
    const char* start = reinterpret_cast<const char*>(bytes_ + currentByte_);
    currentByte_ += static_cast<int>(length);
    // A zero byte inside the stored text ends the string; the cursor still moves past all of it.
    return std::string(start, strnlen(start, length));
}

// Indexes the string table read by readStringCache; a bad code or an index past the end fails the
// read.
std::string GuiReader::readCachedString() {
    const int index = readInt(false);
    if (failed_ || index < 0 || static_cast<size_t>(index) >= stringCache_.size()) {
        failRead();
        return std::string();
    }
    return stringCache_[static_cast<size_t>(index)];
}

// Plain suffix test; an empty suffix always matches.
bool GuiReader::endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "a/b.gui" gives "b.gui"; a path with no slash is returned whole.
std::string GuiReader::lastPathComponent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "a/b.gui" gives "a/b"; a path with no dot is returned whole.
std::string GuiReader::deletePathExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

float GuiReader::getResolutionScale() { return kResolutionScale; }

// Retains the new manager and releases the old one.
void GuiReader::setAnimationManager(GuiAnimationManager* manager) { gxReplaceRetained(animationManager_, manager); }

// Null nodes are dropped, so the name list can be longer than the node list.
void GuiReader::addOwnerOutletNode(GxNode* node) {
    if (node != nullptr) {
        ownerOutletNodes_->addObject(node);
    }
}

void GuiReader::addOwnerCallbackNode(GxNode* node) { ownerCallbackNodes_->addObject(node); }

// Each value is wrapped in a GxInteger so it can be stored in the array.
void GuiReader::addOwnerCallbackControlEvents(int controlEvents) {
    ownerCallbackControlEvents_->addObject(GxInteger::create(controlEvents));
}

// Builds a new array of GxString copies on every call.
GxArray* GuiReader::getOwnerOutletNames() {
    GxArray* names = GxArray::create();
    for (const std::string& name : ownerOutletNames_) {
        names->addObject(GxString::create(name));
    }
    return names;
}

GxArray* GuiReader::getOwnerCallbackNames() {
    GxArray* names = GxArray::create();
    for (const std::string& name : ownerCallbackNames_) {
        names->addObject(GxString::create(name));
    }
    return names;
}

// These three forward to the current animation manager.
void GuiReader::addDocumentCallbackName(const std::string& name) { animationManager_->addDocumentCallbackName(name); }

void GuiReader::addDocumentCallbackNode(GxNode* node) { animationManager_->addDocumentCallbackNode(node); }

void GuiReader::addDocumentCallbackControlEvents(int controlEvents) {
    animationManager_->addDocumentCallbackControlEvents(controlEvents);
}

}  // namespace gx::extension
