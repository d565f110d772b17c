/*
 * Reads bundle UI documents through the scene loader library, with the messages of a named scene
 * when one is found, and delivers one touch of a given phase to the shared GL view.
 */
#include "tests/screens/LevelScreenTest.h"

#include "engine/core/GxDictionary.h"
#include "engine/gl/GxEGLView.h"
#include "engine/ui/GuiReader.h"
#include "engine/ui/GxNodeLoaderLibrary.h"
#include "game/NXApplicationContext.h"
#include "screens/NXSceneLoaders.h"

#include <cstdint>

namespace screens_test {

// A missing scenes file, key or scene, or an empty name, leaves the messages null for the loader
// library.
gx::GxNode* readBundleDocument(const std::string& fileName, const std::string& sceneName) {
    gx::GxDictionary* messages = nullptr;
    gx::GxDictionary* scenesFile = noxvale::NXApplicationContext::sharedContext()->scenesDictionary();
    auto* scenes = scenesFile != nullptr ? dynamic_cast<gx::GxDictionary*>(scenesFile->objectForKey("scenes")) : nullptr;
    auto* entry = scenes != nullptr && !sceneName.empty() ? dynamic_cast<gx::GxDictionary*>(scenes->objectForKey(sceneName))
                                                          : nullptr;
    if (entry != nullptr) {
        messages = dynamic_cast<gx::GxDictionary*>(entry->objectForKey("messages"));
    }
    gx::extension::GxNodeLoaderLibrary* library = noxvale::createSceneLoaderLibrary(messages);
    auto* reader = new gx::extension::GuiReader(library);
    // Files are looked up under "UI/"; the reader and library are released after reading.
    gx::GxNode* root = reader->readNodeGraphFromFile(("UI/" + fileName).c_str());
    reader->release();
    library->release();
    return root;
}

// One touch is sent as arrays of length one, the form the view's handlers take.
void touchView(TouchPhase phase, long id, float x, float y) {
    gx::GxEGLView* view = gx::GxEGLView::sharedOpenGLView();
    std::intptr_t ids[] = {id};
    float xs[] = {x};
    float ys[] = {y};
    switch (phase) {
        case TouchPhase::began:
            view->handleTouchesBegin(1, ids, xs, ys);
            break;
        case TouchPhase::moved:
            view->handleTouchesMove(1, ids, xs, ys);
            break;
        case TouchPhase::ended:
            view->handleTouchesEnd(1, ids, xs, ys);
            break;
        case TouchPhase::cancelled:
            view->handleTouchesCancel(1, ids, xs, ys);
            break;
    }
}

}  // namespace screens_test
