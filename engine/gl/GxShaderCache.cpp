/*
 * Builds the default GL programs from a static table and keeps them in a dictionary keyed by name,
 * behind a lazily created process-wide instance. Each table row gives a key, vertex and fragment
 * sources and attribute bindings. loadDefaultShader turns one row into a linked program, and
 * loadDefaultShaders runs every row in type order. programForKey is the lookup side, and
 * purgeSharedShaderCache drops the instance so the next access rebuilds every program.
 */
#include "engine/gl/GxShaderCache.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxLog.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxShaders.h"

namespace gx {

namespace {

// An attribute name in the shader source and the vertex attribute index it is bound to.
struct AttributeBinding {
    const char* name;
    GLuint index;
};

// The bindings one program makes, in order.
struct AttributeBindings {
    const AttributeBinding* items;
    int count;
};

// Deduces Count from the array, so a binding list's count always matches its length.
template <int Count>
constexpr AttributeBindings bindingsOf(const AttributeBinding (&items)[Count]) {
    return {items, Count};
}

constexpr AttributeBinding kPositionColorTexCoord[] = {{kGxAttributeNamePosition, kGxVertexAttribPosition},
                                                       {kGxAttributeNameColor, kGxVertexAttribColor},
                                                       {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords}};
constexpr AttributeBinding kPositionColor[] = {{kGxAttributeNamePosition, kGxVertexAttribPosition},
                                               {kGxAttributeNameColor, kGxVertexAttribColor}};
constexpr AttributeBinding kPositionTexCoord[] = {{kGxAttributeNamePosition, kGxVertexAttribPosition},
                                                  {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords}};
constexpr AttributeBinding kUniformColorVertex[] = {{"aVertex", kGxVertexAttribPosition}};
constexpr AttributeBinding kPositionTexCoordColor[] = {{kGxAttributeNamePosition, kGxVertexAttribPosition},
                                                       {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords},
                                                       {kGxAttributeNameColor, kGxVertexAttribColor}};

// A row of kDefaultShaders. loadDefaultShader reads kDefaultShaders[type], so rows must stay in
// GxDefaultShaderType order; reordering either the enum or the table pairs keys with the wrong
// sources.
struct DefaultShader {
    const char* key;
    const char* const* vertexSource;
    const char* const* fragmentSource;
    AttributeBindings bindings;
};

// Sources are referenced by address: the sources are defined in another file, so their values are
// not constant here.
const DefaultShader kDefaultShaders[kGxShaderTypeCount] = {
    {kGxShaderPositionTextureColor, &kGxPositionTextureColorVert, &kGxPositionTextureColorFrag,
     bindingsOf(kPositionColorTexCoord)},
    {kGxShaderPositionTextureColorAlphaTest, &kGxPositionTextureColorVert, &kGxPositionTextureColorAlphaTestFrag,
     bindingsOf(kPositionColorTexCoord)},
    {kGxShaderPositionColor, &kGxPositionColorVert, &kGxPositionColorFrag, bindingsOf(kPositionColor)},
    {kGxShaderPositionTexture, &kGxPositionTextureVert, &kGxPositionTextureFrag, bindingsOf(kPositionTexCoord)},
    {kGxShaderPositionTextureUColor, &kGxPositionTextureUColorVert, &kGxPositionTextureUColorFrag,
     bindingsOf(kPositionTexCoord)},
    {kGxShaderPositionTextureA8Color, &kGxPositionTextureColorVert, &kGxPositionTextureA8ColorFrag,
     bindingsOf(kPositionColorTexCoord)},
    {kGxShaderPositionUColor, &kGxPositionUColorVert, &kGxPositionUColorFrag, bindingsOf(kUniformColorVertex)},
    {kGxShaderPositionLengthTextureColor, &kGxPositionLengthTextureColorVert, &kGxPositionLengthTextureColorFrag,
     bindingsOf(kPositionTexCoordColor)},
    {kGxShaderControlSwitch, &kGxPositionTextureColorVert, &kGxControlSwitchFrag, bindingsOf(kPositionColorTexCoord)},
};

// Returns a reference to a function-local static pointer, so callers can both test and replace the
// single instance; it starts null.
GxShaderCache*& sharedInstance()
{
    static GxShaderCache* instance = nullptr;
    return instance;
}

}  // namespace

GxShaderCache* GxShaderCache::sharedShaderCache()
{
    // On the first call, init compiles and links every default program before the instance is
    // returned.
    if (sharedInstance() == nullptr) {
        sharedInstance() = new GxShaderCache();
        sharedInstance()->init();
    }
    return sharedInstance();
}

void GxShaderCache::purgeSharedShaderCache()
{
    if (sharedInstance() != nullptr) {
        sharedInstance()->release();
        // Clearing the pointer makes the next sharedShaderCache build a fresh instance; a second
        // purge does nothing.
        sharedInstance() = nullptr;
    }
}

GxShaderCache::GxShaderCache() = default;

GxShaderCache::~GxShaderCache()
{
    gxReleaseIfHeld(programs_);
}

bool GxShaderCache::init()
{
    programs_ = new GxDictionary();
    // Returns true even when some programs fail; a failure shows only as a missing key.
    loadDefaultShaders();
    return true;
}

void GxShaderCache::loadDefaultShaders()
{
    for (int type = 0; type < kGxShaderTypeCount; ++type) {
        auto* program = new GxGLProgram();
        // A failed program is logged and left out, so programForKey returns null for its key
        // rather than an unusable program.
        if (loadDefaultShader(program, type)) {
            programs_->setObject(program, kDefaultShaders[type].key);
        } else {
            GxLog("GxShaderCache: program \"%s\" is unusable and was not registered", kDefaultShaders[type].key);
        }
        // Runs on both paths and balances the new above.
        program->release();
    }
}

bool GxShaderCache::loadDefaultShader(GxGLProgram* program, int type)
{
    // Guards the table index: -1 or kGxShaderTypeCount (9) returns false without touching the
    // program.
    if (program == nullptr || type < 0 || type >= kGxShaderTypeCount) {
        return false;
    }
    const DefaultShader& shader = kDefaultShaders[type];
    if (!program->initWithVertexShaderByteArray(*shader.vertexSource, *shader.fragmentSource)) {
        return false;
    }
    // Bindings go in between compile and link, because GL applies attribute locations only when
    // the program is linked. For type 2 (position and colour), two bindings are made.
    for (int index = 0; index < shader.bindings.count; ++index) {
        program->addAttribute(shader.bindings.items[index].name, shader.bindings.items[index].index);
    }
    if (!program->link()) {
        return false;
    }
    // Uniform locations exist only after a successful link, so this step comes last.
    program->updateUniforms();
    return true;
}

GxGLProgram* GxShaderCache::programForKey(const char* key)
{
    if (key == nullptr || programs_ == nullptr) {
        return nullptr;
    }
    // A key missing from the dictionary, including one whose program failed to load, gives null.
    return static_cast<GxGLProgram*>(programs_->objectForKey(std::string(key)));
}

}  // namespace gx
