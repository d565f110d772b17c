#pragma once

namespace gx {

class GxScriptEngineProtocol;

// Holder of a script engine that this program never installs: every script hook stays inert.
class GxScriptEngineManager {
public:
    static GxScriptEngineManager* sharedManager();
    GxScriptEngineProtocol* getScriptEngine() const { return scriptEngine_; }

private:
    GxScriptEngineManager() = default;
    GxScriptEngineProtocol* scriptEngine_ = nullptr;
};

}  // namespace gx
