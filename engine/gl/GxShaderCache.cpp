#include "engine/gl/GxShaderCache.h"

#include "engine/core/GxDictionary.h"
#include "engine/core/GxLog.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxShaders.h"

namespace gx {

namespace {

struct AttributeBinding {
    const char* name;
    GLuint index;
};

struct DefaultShader {
    const char* key;
    const char* const* vertexSource;
    const char* const* fragmentSource;
    AttributeBinding bindings[3];
    int bindingCount;
};

// Sources are referenced by address: the sources are defined in another file, so their values are
// not constant here.
const DefaultShader kDefaultShaders[kGxShaderTypeCount] = {
    {kGxShaderPositionTextureColor, &kGxPositionTextureColorVert, &kGxPositionTextureColorFrag,
     {{kGxAttributeNamePosition, kGxVertexAttribPosition},
      {kGxAttributeNameColor, kGxVertexAttribColor},
      {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords}},
     3},
    {kGxShaderPositionTextureColorAlphaTest, &kGxPositionTextureColorVert, &kGxPositionTextureColorAlphaTestFrag,
     {{kGxAttributeNamePosition, kGxVertexAttribPosition},
      {kGxAttributeNameColor, kGxVertexAttribColor},
      {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords}},
     3},
    {kGxShaderPositionColor, &kGxPositionColorVert, &kGxPositionColorFrag,
     {{kGxAttributeNamePosition, kGxVertexAttribPosition}, {kGxAttributeNameColor, kGxVertexAttribColor}},
     2},
    {kGxShaderPositionTexture, &kGxPositionTextureVert, &kGxPositionTextureFrag,
     {{kGxAttributeNamePosition, kGxVertexAttribPosition}, {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords}},
     2},
    {kGxShaderPositionTextureUColor, &kGxPositionTextureUColorVert, &kGxPositionTextureUColorFrag,
     {{kGxAttributeNamePosition, kGxVertexAttribPosition}, {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords}},
     2},
    {kGxShaderPositionTextureA8Color, &kGxPositionTextureColorVert, &kGxPositionTextureA8ColorFrag,
     {{kGxAttributeNamePosition, kGxVertexAttribPosition},
      {kGxAttributeNameColor, kGxVertexAttribColor},
      {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords}},
     3},
    {kGxShaderPositionUColor, &kGxPositionUColorVert, &kGxPositionUColorFrag,
     {{"aVertex", kGxVertexAttribPosition}},
     1},
    {kGxShaderPositionLengthTextureColor, &kGxPositionLengthTextureColorVert, &kGxPositionLengthTextureColorFrag,
     {{kGxAttributeNamePosition, kGxVertexAttribPosition},
      {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords},
      {kGxAttributeNameColor, kGxVertexAttribColor}},
     3},
    {kGxShaderControlSwitch, &kGxPositionTextureColorVert, &kGxControlSwitchFrag,
     {{kGxAttributeNamePosition, kGxVertexAttribPosition},
      {kGxAttributeNameColor, kGxVertexAttribColor},
      {kGxAttributeNameTexCoord, kGxVertexAttribTexCoords}},
     3},
};

GxShaderCache*& sharedInstance()
{
    static GxShaderCache* instance = nullptr;
    return instance;
}

}  // namespace

GxShaderCache* GxShaderCache::sharedShaderCache()
{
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
        sharedInstance() = nullptr;
    }
}

GxShaderCache::GxShaderCache() = default;

GxShaderCache::~GxShaderCache()
{
    if (programs_ != nullptr) {
        programs_->release();
    }
}

bool GxShaderCache::init()
{
    programs_ = new GxDictionary();
    loadDefaultShaders();
    return true;
}

void GxShaderCache::loadDefaultShaders()
{
    for (int type = 0; type < kGxShaderTypeCount; ++type) {
        auto* program = new GxGLProgram();
        if (loadDefaultShader(program, type)) {
            programs_->setObject(program, kDefaultShaders[type].key);
        } else {
            GxLog("GxShaderCache: program \"%s\" is unusable and was not registered", kDefaultShaders[type].key);
        }
        program->release();
    }
}

bool GxShaderCache::loadDefaultShader(GxGLProgram* program, int type)
{
    if (program == nullptr || type < 0 || type >= kGxShaderTypeCount) {
        return false;
    }
    const DefaultShader& shader = kDefaultShaders[type];
    if (!program->initWithVertexShaderByteArray(*shader.vertexSource, *shader.fragmentSource)) {
        return false;
    }
    for (int index = 0; index < shader.bindingCount; ++index) {
        program->addAttribute(shader.bindings[index].name, shader.bindings[index].index);
    }
    if (!program->link()) {
        return false;
    }
    program->updateUniforms();
    return true;
}

GxGLProgram* GxShaderCache::programForKey(const char* key)
{
    if (key == nullptr || programs_ == nullptr) {
        return nullptr;
    }
    return static_cast<GxGLProgram*>(programs_->objectForKey(std::string(key)));
}

}  // namespace gx
