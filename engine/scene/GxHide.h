/*
 * Declares the instant action that hides a node, with creation, copying, update and reverse.
 */
#pragma once

#include "engine/scene/GxActionInstant.h"

namespace gx {

// Makes its target invisible.
class GxHide : public GxActionInstant {
public:
    static GxHide* create();

    GxObject* copyWithZone(GxZone* zone) override;
    void update(float progress) override;
    GxFiniteTimeAction* reverse() override;
};

}  // namespace gx
