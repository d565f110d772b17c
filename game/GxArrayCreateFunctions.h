#pragma once

#include "engine/core/GxArray.h"

#include <cstdint>
#include <list>
#include <set>

// Typed views of an engine array: its elements cast at run time to T, up to the array's end or its
// first null element; elements of another class are skipped.
template <typename T>
struct GxArrayCreateListFunctionT {
    static std::list<T*> Execute(gx::GxArray* array) {
        std::list<T*> elements;
        visit(array, [&elements](T* element) { elements.push_back(element); });
        return elements;
    }

    template <typename Visitor>
    static void visit(gx::GxArray* array, Visitor&& visitor) {
        if (array == nullptr) {
            return;
        }
        for (std::uint32_t index = 0; index < array->count(); ++index) {
            gx::GxObject* object = array->objectAtIndex(index);
            if (object == nullptr) {
                return;
            }
            if (auto* element = dynamic_cast<T*>(object)) {
                visitor(element);
            }
        }
    }
};

// The same elements as a set of distinct objects.
template <typename T>
struct GxArrayCreateSetFunctionT {
    static std::set<T*> Execute(gx::GxArray* array) {
        std::set<T*> elements;
        GxArrayCreateListFunctionT<T>::visit(array, [&elements](T* element) { elements.insert(element); });
        return elements;
    }
};
