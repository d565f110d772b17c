/*
 * Declares the interface a document reader drives to build one class of node, along with the small
 * records and numeric ids it exchanges with that reader. Each property type in GuiPropertyType has
 * a pair of virtual methods. A parsePropType decoder reads the value through the GuiReader. An
 * onHandlePropType handler then receives the decoded value together with the node, its parent, the
 * property name and the reader. Subclasses override createGxNode to make their own node class and
 * override the handlers for the names they understand. autoreleasedLoader gives each class
 * loader's static factory a one-line body.
 */
#pragma once

#include "engine/content/GxMenuItem.h"
#include "engine/core/GxGeometry.h"
#include "engine/core/GxObject.h"
#include "engine/core/GxTypes.h"
#include "engine/ui/GxInvocation.h"

#include <string>

namespace gx {
// These engine types appear below only as pointers, so forward declarations are enough and their
// headers stay out of every file that includes this one.
class GxAnimation;
class GxDictionary;
class GxNode;
class GxSpriteFrame;
class GxTexture2D;
}  // namespace gx

namespace gx::extension {

// Used only by pointer, like the engine types above.
class GuiReader;

// A resolved menu-item selector and its target.
struct BlockData {
    // Both members default to null, so a record the parser leaves unfilled names neither a handler
    // nor a target.
    SEL_MenuHandler menuItemHandler = nullptr;
    GxObject* target = nullptr;
};

// A resolved control selector, its target and the control events it answers.
struct BlockGxControlData {
    // Handler and target default to null and controlEvents to 0, so a default-made record carries
    // no events until the parser fills it in.
    SEL_GxControlHandler controlHandler = nullptr;
    GxObject* target = nullptr;
    int controlEvents = 0;
};

// Property type ids of documents.
enum GuiPropertyType {
    // The numbers are explicit because documents store these ids. Renumbering or reordering an
    // entry would send existing documents' values to the wrong decoder and handler.
    kGuiPropTypePosition = 0,
    kGuiPropTypeSize = 1,
    kGuiPropTypePoint = 2,
    kGuiPropTypePointLock = 3,
    kGuiPropTypeScaleLock = 4,
    kGuiPropTypeDegrees = 5,
    kGuiPropTypeInteger = 6,
    kGuiPropTypeFloat = 7,
    kGuiPropTypeFloatVar = 8,
    kGuiPropTypeCheck = 9,
    kGuiPropTypeSpriteFrame = 10,
    kGuiPropTypeTexture = 11,
    kGuiPropTypeByte = 12,
    kGuiPropTypeColor3 = 13,
    kGuiPropTypeColor4FVar = 14,
    kGuiPropTypeFlip = 15,
    kGuiPropTypeBlendFunc = 16,
    kGuiPropTypeFntFile = 17,
    kGuiPropTypeText = 18,
    kGuiPropTypeFontTTF = 19,
    kGuiPropTypeIntegerLabeled = 20,
    kGuiPropTypeBlock = 21,
    kGuiPropTypeAnimation = 22,
    kGuiPropTypeGuiFile = 23,
    kGuiPropTypeString = 24,
    kGuiPropTypeBlockGxControl = 25,
    kGuiPropTypeFloatScale = 26,
    // Each id in this list has a matching parse and handle method on GxNodeLoader. A new type
    // takes a number no document already uses, together with its own pair of methods.
    kGuiPropTypeFloatXY = 27,
};

// A new loader of the class, autoreleased: what each loader's static `loader` hands out.
template <class Loader>
Loader* autoreleasedLoader() {
    // The loader comes back already autoreleased. Whoever keeps it must take its own reference, as
    // GxNodeLoaderLibrary::registerGxNodeLoader does with retain.
    auto* loader = new Loader();
    loader->autorelease();
    return loader;
}

// Creates the nodes of one class of a document and applies their properties: each property is
// decoded by the parse operation of its type and, when it applies to this platform, handed to the
// handle operation of its type. This base knows the names every node has; class loaders handle
// their own names and pass the rest down. Integer, Float, Check and String properties that no
// handler knows become custom properties, which the reader delivers to the node.
class GxNodeLoader : public GxObject {
public:
    GxNodeLoader();
    ~GxNodeLoader() override;
    // A static cannot be overridden, so each class loader declares its own loader().
    // GxNodeLoaderLibrary calls each class's own factory by name, for example
    // GxSpriteLoader::loader().
    static GxNodeLoader* loader();

    // Entry point for one node. The parent and reader passed here are the same arguments every
    // parse and handle method takes, so any override in the chain can consult them.
    virtual GxNode* loadGxNode(GxNode* parent, GuiReader* reader);
    // Receives the node that already exists, so properties are applied to a live object rather
    // than gathered before creation.
    virtual void parseProperties(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual GxDictionary* getCustomProperties();

    // Takes no property values, only the parent and reader, so the node is made before any
    // property is decoded. Subclasses override this to return their own node class.
    virtual GxNode* createGxNode(GxNode* parent, GuiReader* reader);

    virtual GxPoint parsePropTypePosition(GxNode* node, GxNode* parent, GuiReader* reader, const char* propertyName);
    virtual GxPoint parsePropTypePoint(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual GxPoint parsePropTypePointLock(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual GxSize parsePropTypeSize(GxNode* node, GxNode* parent, GuiReader* reader);
    // The pair results point into the caller's storage of two values.
    virtual void parsePropTypeScaleLock(GxNode* node, GxNode* parent, GuiReader* reader, const char* propertyName,
                                        float* scale);
    virtual float parsePropTypeFloat(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual float parsePropTypeDegrees(GxNode* node, GxNode* parent, GuiReader* reader, const char* propertyName);
    virtual float parsePropTypeFloatScale(GxNode* node, GxNode* parent, GuiReader* reader);
    // Returns a plain int like parsePropTypeInteger, so the two types differ only in which handler
    // receives the value.
    virtual int parsePropTypeInteger(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual int parsePropTypeIntegerLabeled(GxNode* node, GxNode* parent, GuiReader* reader);
    // The decoder writes into the caller's array instead of returning a value. The matching
    // handler then reads that same array through a const pointer.
    virtual void parsePropTypeFloatVar(GxNode* node, GxNode* parent, GuiReader* reader, float* valueAndVariance);
    virtual bool parsePropTypeCheck(GxNode* node, GxNode* parent, GuiReader* reader, const char* propertyName);
    virtual GxSpriteFrame* parsePropTypeSpriteFrame(GxNode* node, GxNode* parent, GuiReader* reader,
                                                    const char* propertyName);
    virtual GxAnimation* parsePropTypeAnimation(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual GxTexture2D* parsePropTypeTexture(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual unsigned char parsePropTypeByte(GxNode* node, GxNode* parent, GuiReader* reader, const char* propertyName);
    virtual gxColor3B parsePropTypeColor3(GxNode* node, GxNode* parent, GuiReader* reader, const char* propertyName);
    virtual void parsePropTypeColor4FVar(GxNode* node, GxNode* parent, GuiReader* reader, gxColor4F* colorAndVariance);
    virtual void parsePropTypeFlip(GxNode* node, GxNode* parent, GuiReader* reader, bool* flip);
    virtual gxBlendFunc parsePropTypeBlendFunc(GxNode* node, GxNode* parent, GuiReader* reader);
    // String results come back as owned std::string values, while the matching handlers take const
    // char*. A handler that needs the text after it returns must copy it.
    virtual std::string parsePropTypeFntFile(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual std::string parsePropTypeString(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual std::string parsePropTypeText(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual std::string parsePropTypeFontTTF(GxNode* node, GxNode* parent, GuiReader* reader);
    // Null when the selector does not resolve; the caller owns the record.
    virtual BlockData* parsePropTypeBlock(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual BlockGxControlData* parsePropTypeBlockGxControl(GxNode* node, GxNode* parent, GuiReader* reader);
    // Returns a node built from the referenced file. That node reaches onHandlePropTypeGuiFile as
    // guiFileNode.
    virtual GxNode* parsePropTypeGuiFile(GxNode* node, GxNode* parent, GuiReader* reader);
    virtual void parsePropTypeFloatXY(GxNode* node, GxNode* parent, GuiReader* reader, float* xy);

    // Handlers take the property name so one override can serve several names of the same type. It
    // handles the names it owns and passes the rest to the base version.
    virtual void onHandlePropTypePosition(GxNode* node, GxNode* parent, const char* propertyName,
                                          const GxPoint& position, GuiReader* reader);
    virtual void onHandlePropTypePoint(GxNode* node, GxNode* parent, const char* propertyName, const GxPoint& point,
                                       GuiReader* reader);
    virtual void onHandlePropTypePointLock(GxNode* node, GxNode* parent, const char* propertyName,
                                           const GxPoint& point, GuiReader* reader);
    virtual void onHandlePropTypeSize(GxNode* node, GxNode* parent, const char* propertyName, const GxSize& size,
                                      GuiReader* reader);
    // Array values arrive as read-only pointers to the storage the decoder filled, for example the
    // two scale values of a lock.
    virtual void onHandlePropTypeScaleLock(GxNode* node, GxNode* parent, const char* propertyName,
                                           const float* scale, GuiReader* reader);
    virtual void onHandlePropTypeFloat(GxNode* node, GxNode* parent, const char* propertyName, float value,
                                       GuiReader* reader);
    virtual void onHandlePropTypeDegrees(GxNode* node, GxNode* parent, const char* propertyName, float degrees,
                                         GuiReader* reader);
    virtual void onHandlePropTypeFloatScale(GxNode* node, GxNode* parent, const char* propertyName, float value,
                                            GuiReader* reader);
    virtual void onHandlePropTypeInteger(GxNode* node, GxNode* parent, const char* propertyName, int value,
                                         GuiReader* reader);
    virtual void onHandlePropTypeIntegerLabeled(GxNode* node, GxNode* parent, const char* propertyName, int value,
                                                GuiReader* reader);
    virtual void onHandlePropTypeFloatVar(GxNode* node, GxNode* parent, const char* propertyName,
                                          const float* valueAndVariance, GuiReader* reader);
    virtual void onHandlePropTypeFloatXY(GxNode* node, GxNode* parent, const char* propertyName, const float* xy,
                                         GuiReader* reader);
    virtual void onHandlePropTypeCheck(GxNode* node, GxNode* parent, const char* propertyName, bool check,
                                       GuiReader* reader);
    virtual void onHandlePropTypeSpriteFrame(GxNode* node, GxNode* parent, const char* propertyName,
                                             GxSpriteFrame* spriteFrame, GuiReader* reader);
    virtual void onHandlePropTypeAnimation(GxNode* node, GxNode* parent, const char* propertyName,
                                           GxAnimation* animation, GuiReader* reader);
    virtual void onHandlePropTypeTexture(GxNode* node, GxNode* parent, const char* propertyName,
                                         GxTexture2D* texture, GuiReader* reader);
    virtual void onHandlePropTypeByte(GxNode* node, GxNode* parent, const char* propertyName, unsigned char value,
                                      GuiReader* reader);
    virtual void onHandlePropTypeColor3(GxNode* node, GxNode* parent, const char* propertyName,
                                        const gxColor3B& color, GuiReader* reader);
    virtual void onHandlePropTypeColor4FVar(GxNode* node, GxNode* parent, const char* propertyName,
                                            const gxColor4F* colorAndVariance, GuiReader* reader);
    virtual void onHandlePropTypeFlip(GxNode* node, GxNode* parent, const char* propertyName, const bool* flip,
                                      GuiReader* reader);
    virtual void onHandlePropTypeBlendFunc(GxNode* node, GxNode* parent, const char* propertyName,
                                           const gxBlendFunc& blendFunc, GuiReader* reader);
    // Receives the reader's root path followed by the file named in the document.
    virtual void onHandlePropTypeFntFile(GxNode* node, GxNode* parent, const char* propertyName,
                                         const char* fntFile, GuiReader* reader);
    virtual void onHandlePropTypeString(GxNode* node, GxNode* parent, const char* propertyName, const char* text,
                                        GuiReader* reader);
    virtual void onHandlePropTypeText(GxNode* node, GxNode* parent, const char* propertyName, const char* text,
                                      GuiReader* reader);
    virtual void onHandlePropTypeFontTTF(GxNode* node, GxNode* parent, const char* propertyName,
                                         const char* fontName, GuiReader* reader);
    // The record may be null (an unresolved selector).
    virtual void onHandlePropTypeBlock(GxNode* node, GxNode* parent, const char* propertyName, BlockData* block,
                                       GuiReader* reader);
    // Called only with a record.
    virtual void onHandlePropTypeBlockGxControl(GxNode* node, GxNode* parent, const char* propertyName,
                                                BlockGxControlData* block, GuiReader* reader);
    // guiFileNode is the node parsePropTypeGuiFile returned for the same property.
    virtual void onHandlePropTypeGuiFile(GxNode* node, GxNode* parent, const char* propertyName, GxNode* guiFileNode,
                                         GuiReader* reader);

    // Logs the property a handler does not know.
    static void unexpectedProperty(const char* propertyName);

private:
    // Parses one property of the given type and applies it when it applies to this platform.
    void parseAndHandle(int type, GxNode* node, GxNode* parent, const char* propertyName, bool applies,
                        GuiReader* reader);

    // Starts null. This is the dictionary that getCustomProperties hands to the reader.
    GxDictionary* customProperties_ = nullptr;
};

}  // namespace gx::extension
