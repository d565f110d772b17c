#pragma once

#include "engine/core/GxDataVisitor.h"

#include <string>

namespace gx {

// Renders a tree of values and containers as tab-indented text.
class GxPrettyPrinter : public GxDataVisitor {
public:
    explicit GxPrettyPrinter(int indentLevel = 0);

    void visitObject(const GxObject* object) override;
    void visit(const GxBool* value) override;
    void visit(const GxInteger* value) override;
    void visit(const GxFloat* value) override;
    void visit(const GxDouble* value) override;
    void visit(const GxString* value) override;
    void visit(const GxArray* value) override;
    void visit(const GxDictionary* value) override;
    void visit(const GxSet* value) override;

    virtual void clear();
    virtual std::string getResult();

    void setIndentLevel(int indentLevel);

private:
    // Prints the child through a fresh printer one level deeper, as nested containers expect.
    void appendChild(GxObject* child);

    int indentLevel_ = 0;
    std::string indentString_;
    std::string result_;
};

}  // namespace gx
