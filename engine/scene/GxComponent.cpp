/*
 * Default component behaviour: init succeeds, the lifecycle hooks and the per-frame update do
 * nothing, and a new component starts enabled.
 */
#include "engine/scene/GxComponent.h"

namespace gx {

GxComponent::GxComponent(const std::string& name) : name_(name) {}

GxComponent::~GxComponent() = default;

bool GxComponent::init() { return true; }
void GxComponent::onEnter() {}
void GxComponent::onExit() {}
void GxComponent::update(float) {}
bool GxComponent::isEnabled() const { return enabled_; }
void GxComponent::setEnabled(bool enabled) { enabled_ = enabled; }

}  // namespace gx
