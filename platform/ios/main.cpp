#include "engine/core/GxArray.h"
#include "engine/core/GxAutoreleasePool.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxGeometryText.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxLog.h"
#include "engine/core/GxNotificationCenter.h"
#include "engine/core/GxPoolManager.h"
#include "engine/core/GxPrettyPrinter.h"
#include "engine/core/GxString.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const kUsage =
    "usage: oruk [--resources DIR] [--help]\n"
    "  --resources DIR  folder of the game's resources\n"
    "  --help           show this text\n";

const char* const kDemoNotification = "DemoNotification";

// Counts the notifications it receives, to show delivery.
class DemoListener : public gx::GxObject {
public:
    void onDemo(gx::GxObject* object) {
        ++received;
        auto* text = dynamic_cast<gx::GxString*>(object);
        gx::GxLog("notification received: %s", text != nullptr ? text->getCString() : "(no object)");
    }
    int received = 0;
};

// One frame's worth of engine-core work: containers filled, printed, a notification posted, the pool drained.
void runDemo() {
    gx::GxPoolManager* pools = gx::GxPoolManager::sharedPoolManager();
    pools->push();

    gx::GxArray* levels = gx::GxArray::create();
    for (int stage = 1; stage <= 3; ++stage) {
        levels->addObject(gx::GxInteger::create(100 + stage));
    }
    gx::GxDictionary* settings = gx::GxDictionary::create();
    settings->setObject(gx::GxString::create("2.2.3"), "gx.version");
    settings->setObject(levels, "stages");
    settings->setObject(gx::GxString::create("{{0,0},{480,320}}"), "design");
    const gx::GxRect design = gx::GxRectFromString(settings->valueForKey("design")->getCString());
    gx::GxLog("dictionary with %u keys; design area %gx%g", settings->count(), design.size.width,
              design.size.height);

    gx::GxPrettyPrinter printer;
    settings->acceptVisitor(printer);
    gx::GxLog("contents:%s", printer.getResult().c_str());

    DemoListener* listener = new DemoListener();
    gx::GxNotificationCenter* center = gx::GxNotificationCenter::sharedNotificationCenter();
    center->addObserver(listener, static_cast<gx::SEL_CallFuncO>(&DemoListener::onDemo), kDemoNotification, nullptr);
    center->postNotification(kDemoNotification, gx::GxString::create("engine core is running"));
    center->removeObserver(listener, kDemoNotification);
    gx::GxLog("observer called %d time(s)", listener->received);
    listener->release();

    const uint32_t pending = pools->getCurrentPool()->count();
    pools->pop();
    gx::GxLog("autorelease pool drained: %u object(s) released", pending);

    gx::GxNotificationCenter::purgeNotificationCenter();
    gx::GxPoolManager::purgePoolManager();
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[index], "--resources") == 0 && index + 1 < argc) {
            resources = argv[++index];
            continue;
        }
        std::fprintf(stderr, "oruk: unknown argument '%s'\n%s", argv[index], kUsage);
        return 2;
    }
    gx::GxLog("engine core starting; resources: %s", resources.empty() ? "(none given)" : resources.c_str());
    runDemo();
    gx::GxLog("engine core stopped");
    return 0;
}
