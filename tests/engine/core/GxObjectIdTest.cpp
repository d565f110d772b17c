#include "engine/core/GxObject.h"

#include <gtest/gtest.h>

// Alone in its executable: no object may exist before this test runs.
TEST(GxObjectId, FirstObjectOfTheProcessGetsIdOneAndLaterOnesCountUp) {
    gx::GxObject* first = new gx::GxObject();
    gx::GxObject* second = new gx::GxObject();
    EXPECT_EQ(first->getObjectId(), 1u);
    EXPECT_EQ(second->getObjectId(), 2u);
    first->release();
    gx::GxObject* third = new gx::GxObject();
    EXPECT_EQ(third->getObjectId(), 3u) << "ids are never reused";
    second->release();
    third->release();
}
