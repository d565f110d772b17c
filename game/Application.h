#pragma once

#include "engine/scene/GxApplication.h"
#include "game/NXApplicationContext.h"
#include "game/NXAudioSystem.h"
#include "game/PlayContext.h"

#include <functional>
#include <utility>

namespace gx {
class GxDirector;
class GxEGLViewProtocol;
class GxFileUtils;
class GxScene;
}  // namespace gx

namespace noxvale {
class NXAudioEventInstance;
}

namespace oruk {

// The game's application object, made once by the application controller: the engine's
// application and, second, the audio system (so the sound kit and its banks are up before
// anything else of the game), the play context, the application context, and the background
// music that outlives the screens.
class application : public gx::GxApplication, public noxvale::NXAudioSystem {
public:
    application();
    ~application() override;
    application(const application&) = delete;
    application& operator=(const application&) = delete;

    // The shared engine application as the game's; null when there is none or it is another.
    static application* sharedApplication();

    // Takes the file utilities, the director and the registered GL view, then runs the first scene;
    // false when one of them cannot be had.
    bool applicationDidFinishLaunching() override;
    // The running screen's scene pauses the game in the background and resumes it in the
    // foreground.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Pauses or resumes the screen that holds the running scene's first child; with no child, or
    // no screen around it (the first scene), nothing happens.
    static void setPausedOfRunningScene(bool paused);

    // Makes the first scene, initialised, with one reference for the caller; null when it cannot.
    using FirstSceneFactory = std::function<gx::GxScene*()>;
    // The screens register the scene that chooses the first screen; the game does not know them.
    void setFirstSceneFactory(FirstSceneFactory factory) { firstSceneFactory_ = std::move(factory); }

    // The shared GL view, taken at launch; null when there is none.
    using OpenGLViewSource = std::function<gx::GxEGLViewProtocol*()>;
    // The program's shell registers its GL view; the game does not know the platform it draws on.
    void setOpenGLViewSource(OpenGLViewSource source) { openGLViewSource_ = std::move(source); }

    virtual noxvale::NXAudioEventInstance* getBackgroundMusic() { return backgroundMusic_; }
    // Retains the new music and releases the old one, which stops it.
    virtual void setBackgroundMusic(noxvale::NXAudioEventInstance* music);
    virtual gx::GxFileUtils* getFileUtils() { return fileUtils_; }
    virtual gx::GxDirector* getDirector() { return director_; }
    virtual gx::GxEGLViewProtocol* getOpenGLView() { return openGLView_; }

    context& getContext() { return context_; }
    // The play context of the shared application; null when there is none.
    static context* sharedContext();
    noxvale::NXApplicationContext& getApplicationContext() { return applicationContext_; }

protected:
    // The scene the director runs first, initialised and owned by the caller; null (logged) when
    // it cannot be made. By default, the scene of the registered factory.
    virtual gx::GxScene* createFirstScene();

private:
    noxvale::NXAudioEventInstance* backgroundMusic_ = nullptr;  // retained
    context context_;
    noxvale::NXApplicationContext applicationContext_;
    gx::GxFileUtils* fileUtils_ = nullptr;
    gx::GxDirector* director_ = nullptr;  // retained
    gx::GxEGLViewProtocol* openGLView_ = nullptr;
    OpenGLViewSource openGLViewSource_;
    FirstSceneFactory firstSceneFactory_;
};

}  // namespace oruk
