/*
 * Compiles and links GL programs whose shader sources are each prefixed with a precision line and
 * the built-in uniform declarations, then records the built-in uniform locations. Every uniform
 * setter goes through updateUniformLocation, which compares the new bytes with the last ones kept
 * for that location in a uthash table and lets the setter call GL only when they differ or the
 * location is new. setUniformsForBuiltins reads the current projection and model-view matrices and
 * the installed time source on each call. The destructor frees every cache entry and its value
 * buffer along with the GL program.
 */
#include "engine/gl/GxGLProgram.h"

#include "engine/core/GxLog.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/mxGLMatrix.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// A failed allocation inside the uniform table ends the process.
#define uthash_fatal(message) std::exit(-1)
#include <uthash.h>

namespace gx {

// One cache entry: a location, a heap copy of the last bytes sent there and their length, with hh
// linking it into the program's table.
struct GxUniformValue {
    GLint location;
    void* value;
    std::size_t size;
    UT_hash_handle hh;
};

namespace {

constexpr const char* kVertexPrecision = "precision highp float;\n";
constexpr const char* kFragmentPrecision = "precision mediump float;\n";
constexpr const char* kBuiltinUniformHeader =
    "uniform mat4 GX_PMatrix;\n"
    "uniform mat4 GX_MVMatrix;\n"
    "uniform mat4 GX_MVPMatrix;\n"
    "uniform vec4 GX_Time;\n"
    "uniform vec4 GX_SinTime;\n"
    "uniform vec4 GX_CosTime;\n"
    "uniform vec4 GX_Random01;\n"
    "//GX INCLUDES END\n\n";
// rand() / RAND_MAX with RAND_MAX 2147483647 taken as a float.
constexpr float kRandomScale = 1.0f / 2147483648.0f;
// Buffer size for info logs read back; a longer log comes back cut short.
constexpr int kInfoLogLimit = 4096;

// A function-local static, so the source is null until gxSetShaderTimeSource installs one;
// setUniformsForBuiltins then treats time as 0.
GxShaderTimeSource& timeSource()
{
    static GxShaderTimeSource source = nullptr;
    return source;
}

std::string shaderInfoLog(GLuint shader)
{
    std::vector<char> text(kInfoLogLimit, '\0');
    GLsizei length = 0;
    gxGL().GetShaderInfoLog(shader, kInfoLogLimit, &length, text.data());
    // Built from the length GL reported rather than by scanning for a terminator.
    return std::string(text.data(), static_cast<std::size_t>(length));
}

std::string programInfoLog(GLuint program)
{
    std::vector<char> text(kInfoLogLimit, '\0');
    GLsizei length = 0;
    gxGL().GetProgramInfoLog(program, kInfoLogLimit, &length, text.data());
    return std::string(text.data(), static_cast<std::size_t>(length));
}

}  // namespace

void gxSetShaderTimeSource(GxShaderTimeSource source)
{
    timeSource() = source;
}

GxGLProgram::GxGLProgram() = default;

GxGLProgram::~GxGLProgram()
{
    // Zero names no GL program. Deleting through gxGLDeleteProgram also keeps the state cache from
    // treating the deleted name as current.
    if (program_ != 0) {
        gxGLDeleteProgram(program_);
    }
    GxUniformValue* entry = nullptr;
    GxUniformValue* next = nullptr;
    // HASH_ITER fetches the next entry before running the body, so deleting and freeing the
    // current entry inside the loop is allowed.
    HASH_ITER(hh, uniformValues_, entry, next)
    {
        HASH_DEL(uniformValues_, entry);
        std::free(entry->value);
        std::free(entry);
    }
}

bool GxGLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource)
{
    // The program object exists before either shader compiles; a null source leaves its shader
    // name 0, and that shader is never attached.
    program_ = gxGL().CreateProgram();
    vertexShader_ = 0;
    fragmentShader_ = 0;
    if (vertexSource != nullptr && !compileShader(&vertexShader_, GL_VERTEX_SHADER, vertexSource)) {
        return false;
    }
    if (fragmentSource != nullptr && !compileShader(&fragmentShader_, GL_FRAGMENT_SHADER, fragmentSource)) {
        return false;
    }
    if (vertexShader_ != 0) {
        gxGL().AttachShader(program_, vertexShader_);
    }
    if (fragmentShader_ != 0) {
        gxGL().AttachShader(program_, fragmentShader_);
    }
    uniformValues_ = nullptr;
    return true;
}

bool GxGLProgram::compileShader(GLuint* shader, GLenum type, const char* source)
{
    if (source == nullptr) {
        return false;
    }
    *shader = gxGL().CreateShader(type);
    // The three strings are joined in order: precision, the built-in uniform header, then the
    // caller's source. Shader code can therefore use the GX_ uniforms without declaring them, and
    // line numbers in compile logs count the prepended lines too.
    const GLchar* sources[] = {
        type == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision,
        kBuiltinUniformHeader,
        source,
    };
    // Null lengths tell GL that every string ends in a terminator.
    gxGL().ShaderSource(*shader, 3, sources, nullptr);
    gxGL().CompileShader(*shader);
    GLint status = GL_FALSE;
    gxGL().GetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    // A failed compile never returns, so callers are never handed false for it.
    if (status == 0) {
        // The engine cannot draw without its programs.
        GxLog("GxGLProgram: shader failed to compile: %s", shaderInfoLog(*shader).c_str());
        std::abort();
    }
    return status == GL_TRUE;
}

void GxGLProgram::addAttribute(const char* attributeName, GLuint index)
{
    // The binding takes effect at the next link, which is why this must come before link().
    gxGL().BindAttribLocation(program_, index, attributeName);
}

bool GxGLProgram::link()
{
    // The shaders are flagged for deletion right after linking, whatever the outcome. Zeroing
    // their names keeps a second link from deleting them again.
    gxGL().LinkProgram(program_);
    if (vertexShader_ != 0) {
        gxGL().DeleteShader(vertexShader_);
    }
    if (fragmentShader_ != 0) {
        gxGL().DeleteShader(fragmentShader_);
    }
    vertexShader_ = 0;
    fragmentShader_ = 0;
    GLint status = GL_FALSE;
    // A failed link leaves the program object alive, and the destructor still deletes it.
    gxGL().GetProgramiv(program_, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        GxLog("GxGLProgram: program failed to link: %s", programInfoLog(program_).c_str());
        return false;
    }
    return true;
}

void GxGLProgram::updateUniforms()
{
    // A uniform the shader lacks comes back as -1, which every setter then skips.
    for (int index = 0; index < kGxUniformCount; ++index) {
        uniforms_[index] = gxGL().GetUniformLocation(program_, kGxUniformNames[index]);
    }
    // The time uniforms are computed only when one of these three is present; GX_Random01 is
    // checked on its own in setUniformsForBuiltins.
    usesTime_ = uniforms_[kGxUniformTime] != -1 || uniforms_[kGxUniformSinTime] != -1 ||
                uniforms_[kGxUniformCosTime] != -1;
    // The program must be current before Uniform1i. The sampler is pointed at texture unit 0, and
    // the cache records that value.
    use();
    setUniformLocationWith1i(uniforms_[kGxUniformSampler], 0);
}

void GxGLProgram::use()
{
    // Routed through the state cache, so binding the program that is already current makes no GL
    // call.
    gxGLUseProgram(program_);
}

void GxGLProgram::setUniformsForBuiltins()
{
    mxMat4 projection;
    mxMat4 modelView;
    mxMat4 modelViewProjection;
    mxGLGetMatrix(kMxGLProjection, &projection);
    mxGLGetMatrix(kMxGLModelView, &modelView);
    // The product is projection times model-view, so vertices are transformed by the model-view
    // first.
    mxMat4Multiply(&modelViewProjection, &projection, &modelView);
    setUniformLocationWithMatrix4fv(uniforms_[kGxUniformPMatrix], projection.mat, 1);
    setUniformLocationWithMatrix4fv(uniforms_[kGxUniformMVMatrix], modelView.mat, 1);
    setUniformLocationWithMatrix4fv(uniforms_[kGxUniformMVPMatrix], modelViewProjection.mat, 1);

    if (usesTime_) {
        // Example: time 4 gives GX_Time (0.4, 4, 8, 16), GX_SinTime (0.5, 1, 2, sin 4) and
        // GX_CosTime (0.5, 1, 2, cos 4).
        const float time = timeSource() != nullptr ? timeSource()() : 0.0f;
        setUniformLocationWith4f(uniforms_[kGxUniformTime], time / 10.0f, time, time * 2.0f, time * 4.0f);
        setUniformLocationWith4f(uniforms_[kGxUniformSinTime], time / 8.0f, time / 4.0f, time / 2.0f, std::sin(time));
        setUniformLocationWith4f(uniforms_[kGxUniformCosTime], time / 8.0f, time / 4.0f, time / 2.0f, std::cos(time));
    }
    if (uniforms_[kGxUniformRandom01] != -1) {
        // Four fresh values on each call, so the cache almost never skips this location's upload.
        const float x = static_cast<float>(std::rand()) * kRandomScale;
        const float y = static_cast<float>(std::rand()) * kRandomScale;
        const float z = static_cast<float>(std::rand()) * kRandomScale;
        const float w = static_cast<float>(std::rand()) * kRandomScale;
        setUniformLocationWith4f(uniforms_[kGxUniformRandom01], x, y, z, w);
    }
}

void GxGLProgram::setUniformLocationWith1i(GLint location, GLint value)
{
    // Uploads only when updateUniformLocation reports a change; the cache takes its copy from the
    // value's address.
    if (updateUniformLocation(location, &value, sizeof(value))) {
        gxGL().Uniform1i(location, value);
    }
}

void GxGLProgram::setUniformLocationWith4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    const GLfloat values[4] = {x, y, z, w};
    if (updateUniformLocation(location, values, sizeof(values))) {
        gxGL().Uniform4f(location, x, y, z, w);
    }
}

void GxGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* values, GLsizei count)
{
    // Each count covers four floats, so count 3 compares and stores 48 bytes; a zero or negative
    // count sends nothing.
    if (count > 0 && updateUniformLocation(location, values, sizeof(GLfloat) * 4 * static_cast<std::size_t>(count))) {
        gxGL().Uniform4fv(location, count, values);
    }
}

void GxGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, GLsizei count)
{
    // Sixteen floats per matrix, so count 1 caches 64 bytes. Matrices are sent untransposed.
    if (count > 0 &&
        updateUniformLocation(location, matrices, sizeof(GLfloat) * 16 * static_cast<std::size_t>(count))) {
        gxGL().UniformMatrix4fv(location, count, GL_FALSE, matrices);
    }
}

bool GxGLProgram::updateUniformLocation(GLint location, const void* bytes, std::size_t byteCount)
{
    // A negative location is a uniform the program lacks: it is neither cached nor uploaded.
    if (location < 0 || bytes == nullptr || byteCount == 0) {
        return false;
    }
    GxUniformValue* entry = nullptr;
    HASH_FIND_INT(uniformValues_, &location, entry);
    if (entry != nullptr) {
        // Same length and same bytes means GL already holds this value, so the caller skips the
        // upload.
        if (entry->size == byteCount && std::memcmp(entry->value, bytes, byteCount) == 0) {
            return false;
        }
        // A value of another size replaces the stored one instead of overrunning it.
        if (entry->size != byteCount) {
            // On failure the process ends through uthash_fatal, so the old buffer is never used
            // afterwards.
            void* resized = std::realloc(entry->value, byteCount);
            if (resized == nullptr) {
                uthash_fatal("out of memory");
            }
            entry->value = resized;
            entry->size = byteCount;
        }
        std::memcpy(entry->value, bytes, byteCount);
        return true;
    }
    // calloc zeroes the hash handle before HASH_ADD_INT links the entry in.
    entry = static_cast<GxUniformValue*>(std::calloc(1, sizeof(GxUniformValue)));
    void* copy = std::malloc(byteCount);
    if (entry == nullptr || copy == nullptr) {
        uthash_fatal("out of memory");
    }
    std::memcpy(copy, bytes, byteCount);
    entry->location = location;
    entry->value = copy;
    entry->size = byteCount;
    // Filed under its location value, where HASH_FIND_INT finds it on later calls.
    HASH_ADD_INT(uniformValues_, location, entry);
    return true;
}

}  // namespace gx
