#pragma once

// Counts the GL calls the engine makes: installs a wrapper around every entry of the engine's GL
// function table that counts the call and forwards it to the function it replaced. Restores the
// previous table when destroyed. Any test that proves a saving in GL calls can use it:
//
//     gx::testing::GLCallCounter counter;
//     ... draw ...
//     EXPECT_EQ(counter.count("DrawArrays"), 1);

#include "engine/gl/GxGLFunctions.h"

#include <map>
#include <string>

namespace gx::testing {

class GLCallCounter {
public:
    GLCallCounter()
    {
        previous() = gxGL();
        counts().clear();
        GxGLFunctions wrapped = previous();
#define GX_WRAP_CORE(name) wrapped.name = Forward<&GxGLFunctions::name, decltype(GxGLFunctions::name)>::wrap(#name);
        GX_GL_CORE_FUNCTIONS(GX_WRAP_CORE)
#undef GX_WRAP_CORE
#define GX_WRAP_EXTENSION(name, type) \
    wrapped.name = previous().name ? Forward<&GxGLFunctions::name, type>::wrap(#name) : nullptr;
        GX_GL_EXTENSION_FUNCTIONS(GX_WRAP_EXTENSION)
#undef GX_WRAP_EXTENSION
        gxGLSetFunctions(wrapped);
    }

    ~GLCallCounter() { gxGLSetFunctions(previous()); }

    GLCallCounter(const GLCallCounter&) = delete;
    GLCallCounter& operator=(const GLCallCounter&) = delete;

    // Calls of the named entry (the GL name without its "gl" prefix) since construction or reset.
    int count(const std::string& name) const
    {
        const auto found = counts().find(name);
        return found == counts().end() ? 0 : found->second;
    }
    int total() const
    {
        int sum = 0;
        for (const auto& entry : counts()) {
            sum += entry.second;
        }
        return sum;
    }
    void reset() { counts().clear(); }

private:
    template <auto Slot, typename Function>
    struct Forward;

    template <auto Slot, typename Result, typename... Arguments>
    struct Forward<Slot, Result (*)(Arguments...)> {
        static Result call(Arguments... arguments)
        {
            ++counts()[name()];
            return (previous().*Slot)(arguments...);
        }
        static Result (*wrap(const char* entryName))(Arguments...)
        {
            name() = entryName;
            return &call;
        }
        static std::string& name()
        {
            static std::string entry;
            return entry;
        }
    };

    static GxGLFunctions& previous()
    {
        static GxGLFunctions table;
        return table;
    }
    static std::map<std::string, int>& counts()
    {
        static std::map<std::string, int> calls;
        return calls;
    }
};

}  // namespace gx::testing
