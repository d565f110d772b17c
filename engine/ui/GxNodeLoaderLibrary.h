#pragma once

#include "engine/core/GxObject.h"

#include <map>
#include <string>

namespace gx::extension {

class GxNodeLoader;

// Maps the class names of documents to the loaders that make their nodes; holds one reference to
// each loader it stores.
class GxNodeLoaderLibrary : public GxObject {
public:
    GxNodeLoaderLibrary() = default;
    ~GxNodeLoaderLibrary() override;
    static GxNodeLoaderLibrary* library();

    // The engine's loaders, from "GxNode" to "GxParticleSystemQuad".
    void registerDefaultGxNodeLoaders();
    // A name already present keeps its loader: replacing one takes an unregister first.
    void registerGxNodeLoader(const char* className, GxNodeLoader* loader);
    void unregisterGxNodeLoader(const char* className);
    GxNodeLoader* getGxNodeLoader(const char* className) const;
    // Empties the library. The loaders are released either way: a library that forgot them without
    // releasing would leak every one.
    void purge(bool releaseNodeLoaders);

private:
    std::map<std::string, GxNodeLoader*> loaders_;
};

}  // namespace gx::extension
