#pragma once

#include <string>

namespace gx {
class GxDictionary;
}

// Base of the typed property sets that the level editor attaches to level objects ("CustomClassInfo").
// Plain values: no reference counting; the owning level object deletes its instance.
class LVAbstractClass {
public:
    virtual ~LVAbstractClass() = default;
    virtual const char* className() const = 0;
    // Fills the fields from the "ClassRepresentation" dictionary; absent keys leave a field unchanged.
    virtual void setPropertiesFromDictionary(gx::GxDictionary* properties) = 0;

protected:
    // Property values are text, converted by the level document's rules.
    static void readBool(gx::GxDictionary* properties, const char* key, bool& field);
    static void readFloat(gx::GxDictionary* properties, const char* key, float& field);
    static void readText(gx::GxDictionary* properties, const char* key, std::string& field);
};

// A new object of the class whose name equals the text exactly, every field at its initial value;
// null for any other text. The caller owns it.
LVAbstractClass* newCustomClassInfo(const std::string& className);

// The custom info of a level object from its "CustomClassInfo" dictionary (null allowed): the class
// named by "ClassName", filled from "ClassRepresentation" when present. Null when no class was named.
LVAbstractClass* newCustomClassInfoFromDictionary(gx::GxDictionary* customClassInfo);
