#pragma once

// A headless GL context with the GPU facts gathered, the caches emptied after each test, and a way
// to see what a texture holds: drawing it over the whole framebuffer with blending off.

#include "engine/content/GxSpriteFrameCache.h"
#include "engine/content/GxTexture2D.h"
#include "engine/content/GxTextureCache.h"
#include "engine/core/GxConfiguration.h"
#include "engine/core/GxFileUtils.h"
#include "engine/core/GxPoolManager.h"
#include "engine/gl/GxGLFunctions.h"
#include "engine/gl/GxGLProgram.h"
#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxGPUInfoGathering.h"
#include "engine/gl/GxShaderCache.h"
#include "engine/scene/GxDirector.h"
#include "platform/linux/HeadlessGLContext.h"
#include "tests/engine/core/ImageFixtureWriters.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace gx::testing {

class ContentGLFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 32;

    void SetUp() override
    {
        ASSERT_TRUE(context_.create(kSize, kSize));
        gxGLInvalidateStateCache();
        GxDirector::sharedDirector();
        gatherGPUInfo(GxConfiguration::sharedConfiguration());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& character : name) {
            if (character == '/') {
                character = '_';
            }
        }
        folder_ = test_support::scratchFolder() + "gx_content_" + std::to_string(getpid()) + "_" + name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }

    void TearDown() override
    {
        GxSpriteFrameCache::purgeSharedSpriteFrameCache();
        GxTextureCache::purgeSharedTextureCache();
        GxPoolManager::sharedPoolManager()->pop();
        GxShaderCache::purgeSharedShaderCache();
        GxFileUtils::purgeFileUtils();
        gxGLInvalidateStateCache();
        GxTexture2D::setDefaultAlphaPixelFormat(GxTexture2DPixelFormat::RGBA8888);
        GxTexture2D::PVRImagesHavePremultipliedAlpha(false);
        std::filesystem::remove_all(folder_);
    }

    // Writes the bytes under the name in this test's folder and answers the full path.
    std::string writeResource(const std::string& name, const Bytes& bytes)
    {
        const std::string path = folder_ + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeFile(path, bytes);
        return path;
    }

    // Draws the texture over the whole framebuffer, its first row at the bottom, with blending off:
    // each pixel then shows what the texture holds there.
    platform::HeadlessGLContext::Pixel drawnTexel(GxTexture2D* texture, int x = kSize / 2, int y = kSize / 2)
    {
        static const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        static const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
        GxGLProgram* program = GxShaderCache::sharedShaderCache()->programForKey(kGxShaderPositionTexture);
        program->use();
        program->setUniformsForBuiltins();
        gxGLBlendFunc(GL_ONE, GL_ZERO);
        gxGLBindTexture2D(texture->getName());
        gxGLEnableVertexAttribs(kGxVertexAttribFlagPosition | kGxVertexAttribFlagTexCoords);
        gxGL().VertexAttribPointer(kGxVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, positions);
        gxGL().VertexAttribPointer(kGxVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
        gxGL().ClearColor(0, 0, 0, 0);
        gxGL().Clear(GL_COLOR_BUFFER_BIT);
        gxGL().DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        return context_.pixelAt(x, y);
    }

    platform::HeadlessGLContext context_;
    std::string folder_;
};

}  // namespace gx::testing
