#pragma once

#include "engine/core/GxObject.h"
#include "engine/core/GxResourceFailure.h"

#include <string>

namespace gx {
class GxDictionary;
}

namespace noxvale {

// The device class, the resolution class with its resource folders and content scale, whether a
// game controller is connected, and the scenes dictionary of the user's language. One per process,
// reached through `sharedContext`.
class NXApplicationContext : public gx::GxObject {
public:
    // The file of the scenes dictionary when the language has no file of its own.
    static constexpr const char* kDefaultScenesFile = "oruk.plist";

    struct DeviceClass {
        // 1 for the first generations of devices, 2 for every later one.
        int resolution;
        // A device model name was read; a desktop has none.
        bool device;
    };

    NXApplicationContext();
    ~NXApplicationContext() override;

    static NXApplicationContext* sharedContext();

    // The class of this machine's device model name (see classifyModelName).
    static DeviceClass deviceClass();
    // Only the part before the last comma counts ("iPad2" of "iPad2,5"); an empty name is no device.
    static DeviceClass classifyModelName(const std::string& modelName);

    virtual bool isControllerConnected() { return controllerConnected_; }
    virtual int getResolution() { return resolution_; }
    // Classes 1, 2 and 3 set the resource search paths, the resolution folder and the scale; other
    // values keep only the "UI" folder and the scale. The held class changes nothing.
    virtual void setResolution(int resolution);
    virtual bool isDevice() { return device_; }
    // The player has the on-screen controls: a device does, a desktop plays with keys and controllers.
    virtual bool isMobile() { return mobile_; }
    virtual float getScale() { return scale_; }
    // Read once: the language's own file when it holds "scenes", else "oruk.plist"; null when
    // neither can be read.
    virtual gx::GxDictionary* scenesDictionary();
    // The file scenesDictionary read last: its full path, or the name when no search path holds it.
    const std::string& scenesFile() const { return scenesFile_; }
    // What is wrong with the scenes file, read if it was not yet: no problem when its dictionary holds
    // the "scenes" dictionary.
    gx::ResourceFailure scenesFileFailure();
    // The object is the gx::GxBool of the controller notification.
    virtual void onControllerNotification(gx::GxObject* object);

private:
    bool controllerConnected_ = false;
    int resolution_ = 0;
    bool device_ = false;
    bool mobile_ = true;
    float scale_ = 0.0f;
    gx::GxDictionary* scenes_ = nullptr;  // retained
    std::string scenesFile_;
};

}  // namespace noxvale
