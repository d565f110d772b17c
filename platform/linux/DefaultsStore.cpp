#include "platform/linux/DefaultsStore.h"

#include "platform/linux/AtomicFile.h"
#include "platform/linux/PlatformDirectories.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace gx::platform {

namespace {

// The store is a property list: a dict of <true/>, <false/> and <integer> values.
constexpr const char* kXmlDeclaration = R"(xml version="1.0" encoding="UTF-8")";
constexpr const char* kDocumentType =
    R"(DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd")";

std::unique_ptr<DefaultsStore>& standardStore() {
    static std::unique_ptr<DefaultsStore> store;
    return store;
}

bool named(const tinyxml2::XMLElement* element, const char* name) {
    return std::strcmp(element->Name(), name) == 0;
}

}  // namespace

DefaultsStore& DefaultsStore::standard() {
    std::unique_ptr<DefaultsStore>& store = standardStore();
    if (!store) {
        store = std::make_unique<DefaultsStore>(documentsDirectory() + "/" + kStoreFileName);
    }
    return *store;
}

void DefaultsStore::resetStandard() {
    standardStore().reset();
}

DefaultsStore::DefaultsStore(std::string filePath) : filePath_(std::move(filePath)) {}

void DefaultsStore::loadOnce() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.LoadFile(filePath_.c_str()) != tinyxml2::XML_SUCCESS) {
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* dictionary = root ? root->FirstChildElement("dict") : nullptr;
    if (!dictionary) {
        return;
    }
    for (const tinyxml2::XMLElement* key = dictionary->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        const char* name = key->GetText() ? key->GetText() : "";
        if (!value) {
            break;
        }
        if (named(value, "true") || named(value, "false")) {
            values_[name] = Value{true, named(value, "true") ? 1 : 0};
        } else if (named(value, "integer") && value->GetText()) {
            char* end = nullptr;
            errno = 0;
            const long long number = std::strtoll(value->GetText(), &end, 10);
            if (end != value->GetText() && errno == 0) {
                values_[name] = Value{false, number};
            }
        }
    }
}

std::optional<bool> DefaultsStore::boolForKey(const std::string& key) {
    loadOnce();
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second.number != 0;
}

std::optional<long long> DefaultsStore::integerForKey(const std::string& key) {
    loadOnce();
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second.number;
}

void DefaultsStore::setBool(const std::string& key, bool value) {
    loadOnce();
    values_[key] = Value{true, value ? 1 : 0};
    dirty_ = true;
}

void DefaultsStore::setInteger(const std::string& key, long long value) {
    loadOnce();
    values_[key] = Value{false, value};
    dirty_ = true;
}

void DefaultsStore::removeValue(const std::string& key) {
    loadOnce();
    dirty_ = values_.erase(key) > 0 || dirty_;
}

bool DefaultsStore::synchronize() {
    if (!dirty_) {
        return true;
    }
    tinyxml2::XMLPrinter printer(nullptr, false);
    printer.PushDeclaration(kXmlDeclaration);
    printer.PushUnknown(kDocumentType);
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    printer.OpenElement("dict");
    for (const auto& [key, value] : values_) {
        printer.OpenElement("key");
        printer.PushText(key.c_str());
        printer.CloseElement();
        if (value.isBool) {
            printer.OpenElement(value.number != 0 ? "true" : "false");
        } else {
            printer.OpenElement("integer");
            printer.PushText(static_cast<int64_t>(value.number));
        }
        printer.CloseElement();
    }
    printer.CloseElement();
    printer.CloseElement();
    const std::size_t slash = filePath_.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        makeDirectories(filePath_.substr(0, slash));
    }
    const bool written =
        writeFileAtomically(filePath_, printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    if (written) {
        dirty_ = false;
    }
    return written;
}

}  // namespace gx::platform
