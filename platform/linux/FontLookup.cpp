#include "platform/linux/FontLookup.h"

#include "platform/linux/PlatformDirectories.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

namespace gx::platform::detail {

namespace {

constexpr const char* kBundledFontFolder = "/fonts";
constexpr const char* kSystemFamily = "sans-serif";

// Names compare without spaces, hyphens or letter case: "DejaVuSans" finds "DejaVu Sans".
std::string normalisedName(const std::string& name)
{
    std::string result;
    for (const char character : name) {
        if (character != ' ' && character != '-' && character != '_') {
            result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(character))));
        }
    }
    return result;
}

// Each file of the folder on its own: adding the folder whole would have fontconfig write a cache of it
// into the user's cache folder, and complain on standard error when there is none to write to. False
// when the folder cannot be read.
bool addFontFiles(FcConfig* config, const std::string& folder)
{
    std::error_code error;
    std::filesystem::recursive_directory_iterator files(folder, error);
    if (error) {
        return false;
    }
    for (const std::filesystem::directory_entry& entry : files) {
        // Files that are no fonts (the licences) are passed over by fontconfig.
        if (entry.is_regular_file(error)) {
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(entry.path().c_str()));
        }
    }
    return true;
}

bool patternHasName(FcPattern* pattern, const char* object, const std::string& wanted)
{
    FcChar8* value = nullptr;
    for (int index = 0; FcPatternGetString(pattern, object, index, &value) == FcResultMatch; ++index) {
        if (normalisedName(reinterpret_cast<const char*>(value)) == wanted) {
            return true;
        }
    }
    return false;
}

bool fileOf(FcPattern* pattern, FontFile& file)
{
    FcChar8* path = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &path) != FcResultMatch) {
        return false;
    }
    int index = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    file.path = reinterpret_cast<const char*>(path);
    file.faceIndex = index;
    return true;
}

// The best font of the configuration for a family (regular style preferred).
bool matchFamily(FcConfig* config, const char* family, FontFile& file)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    const bool found = match != nullptr && fileOf(match, file);
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// An exact PostScript or full name wins; a family name takes that family's regular face.
bool findInConfig(FcConfig* config, const std::string& wanted, FontFile& file)
{
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* fonts = FcFontList(config, all, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
    if (fonts == nullptr) {
        return false;
    }
    bool found = false;
    std::string family;
    for (int index = 0; index < fonts->nfont && !found; ++index) {
        FcPattern* font = fonts->fonts[index];
        if (patternHasName(font, FC_POSTSCRIPT_NAME, wanted) || patternHasName(font, FC_FULLNAME, wanted)) {
            found = fileOf(font, file);
        } else if (family.empty() && patternHasName(font, FC_FAMILY, wanted)) {
            FcChar8* value = nullptr;
            for (int name = 0; FcPatternGetString(font, FC_FAMILY, name, &value) == FcResultMatch; ++name) {
                if (normalisedName(reinterpret_cast<const char*>(value)) == wanted) {
                    family = reinterpret_cast<const char*>(value);
                    break;
                }
            }
        }
    }
    FcFontSetDestroy(fonts);
    return found || (!family.empty() && matchFamily(config, family.c_str(), file));
}

class FontDirectories {
public:
    static FontDirectories& shared()
    {
        static FontDirectories directories;
        return directories;
    }

    bool find(const std::string& name, FontFile& file)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const std::string wanted = normalisedName(name);
        if (wanted.empty()) {
            return false;
        }
        useBundledFolderOf(resourceRoot());
        const auto cached = found_.find(wanted);
        if (cached != found_.end()) {
            file = cached->second;
            return true;
        }
        const bool found = (bundled_ != nullptr && findInConfig(bundled_, wanted, file)) ||
                           (systemConfig() != nullptr && findInConfig(system_, wanted, file));
        if (found) {
            found_[wanted] = file;
        }
        return found;
    }

    bool findSystem(FontFile& file)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        useBundledFolderOf(resourceRoot());
        return (bundled_ != nullptr && matchFamily(bundled_, kSystemFamily, file)) ||
               (systemConfig() != nullptr && matchFamily(system_, kSystemFamily, file));
    }

    FontDirectories(const FontDirectories&) = delete;
    FontDirectories& operator=(const FontDirectories&) = delete;

private:
    FontDirectories() = default;

    // The machine's fonts only when the bundle lacks one: reading their configuration takes longer
    // than the rest of a start.
    FcConfig* systemConfig()
    {
        if (!systemLoaded_) {
            systemLoaded_ = true;
            system_ = FcInitLoadConfigAndFonts();
        }
        return system_;
    }

    // The bundled fonts are those of the current resource root: a new root (another bundle, a test's
    // own folder) replaces them, and what was found in the old one is forgotten.
    void useBundledFolderOf(const std::string& root)
    {
        if (bundledReady_ && root == bundledRoot_) {
            return;
        }
        if (bundled_ != nullptr) {
            FcConfigDestroy(bundled_);
        }
        found_.clear();
        bundledRoot_ = root;
        bundledReady_ = true;
        bundled_ = FcConfigCreate();
        const std::string folder = root + kBundledFontFolder;
        if (bundled_ != nullptr && !addFontFiles(bundled_, folder)) {
            FcConfigDestroy(bundled_);
            bundled_ = nullptr;
        }
    }

    ~FontDirectories()
    {
        if (bundled_ != nullptr) {
            FcConfigDestroy(bundled_);
        }
        if (system_ != nullptr) {
            FcConfigDestroy(system_);
        }
        FcFini();
    }

    std::mutex mutex_;
    FcConfig* bundled_ = nullptr;
    std::string bundledRoot_;
    bool bundledReady_ = false;
    FcConfig* system_ = nullptr;
    bool systemLoaded_ = false;
    std::map<std::string, FontFile> found_;
};

}  // namespace

bool findFontFile(const std::string& name, FontFile& file)
{
    return FontDirectories::shared().find(name, file);
}

bool findSystemFontFile(FontFile& file)
{
    return FontDirectories::shared().findSystem(file);
}

}  // namespace gx::platform::detail
