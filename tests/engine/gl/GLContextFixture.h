#pragma once

// A headless GL context for drawing tests, with the engine's caches reset around each test.

#include "engine/gl/GxGLStateCache.h"
#include "engine/gl/GxShaderCache.h"
#include "platform/linux/HeadlessGLContext.h"

#include <gtest/gtest.h>

namespace gx::testing {

class GLContextFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 32;

    void SetUp() override
    {
        ASSERT_TRUE(context_.create(kSize, kSize));
        gxGLInvalidateStateCache();
    }
    void TearDown() override
    {
        GxShaderCache::purgeSharedShaderCache();
        gxGLInvalidateStateCache();
    }

    platform::HeadlessGLContext context_;
};

}  // namespace gx::testing
