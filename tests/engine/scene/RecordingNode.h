/*
 * Logs, into a string vector the caller owns, each draw, lifecycle call, scheduled tick and update
 * of a named node, so tests can read back the order in which the scene graph reached each node.
 * Each call is logged before the base class runs, except the exit transition start, which is
 * logged after it. Each draw also copies the current model-view matrix.
 */
#pragma once

#include "engine/gl/mxGLMatrix.h"
#include "engine/scene/GxNode.h"

#include <string>
#include <vector>

namespace gxtest {

// A node that writes its draws and lifecycle calls into a shared log.
class RecordingNode : public gx::GxNode {
public:
    RecordingNode(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    void draw() override {
        log_->push_back(name_);
        // Kept so a test can check the transform in effect when the node drew, not only its stored
        // one.
        gx::mxGLGetMatrix(gx::kMxGLModelView, &modelViewAtDraw);
    }
    void onEnter() override {
        log_->push_back(name_ + ".onEnter");
        gx::GxNode::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ".onEnterTransitionDidFinish");
        gx::GxNode::onEnterTransitionDidFinish();
    }
    // Logged where the node's own part runs: after its children.
    void onExitTransitionDidStart() override {
        gx::GxNode::onExitTransitionDidStart();
        log_->push_back(name_ + ".onExitTransitionDidStart");
    }
    void onExit() override {
        log_->push_back(name_ + ".onExit");
        gx::GxNode::onExit();
    }
    void cleanup() override {
        // The suffix tells whether cleanup ran before or after the node lost its parent.
        log_->push_back(name_ + (getParent() != nullptr ? ".cleanup(with parent)" : ".cleanup"));
        gx::GxNode::cleanup();
    }
    void tick(float) { log_->push_back(name_ + ".tick"); }
    void update(float delta) override {
        log_->push_back(name_ + ".update");
        gx::GxNode::update(delta);
    }

    bool transformIsDirty() const { return transformDirty_; }

    gx::mxMat4 modelViewAtDraw{};

private:
    std::string name_;
    std::vector<std::string>* log_;
};

}  // namespace gxtest
