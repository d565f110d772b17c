/*
 * A data visitor that appends text for each visited value to result_: scalars inline, and
 * containers as tagged blocks with each entry on its own tab-indented line. A container visit
 * raises the indent, prints each child through a separate printer at that level and lowers the
 * indent again, so nesting depth alone sets the tabs. An array at level 0 holding the integer 5
 * gives a newline, "<array>", a newline, a tab, "00: 5", a newline and "</array>".
 */
#include "engine/core/GxPrettyPrinter.h"

#include "engine/core/GxArray.h"
#include "engine/core/GxBool.h"
#include "engine/core/GxDictionary.h"
#include "engine/core/GxDouble.h"
#include "engine/core/GxFloat.h"
#include "engine/core/GxInteger.h"
#include "engine/core/GxSet.h"
#include "engine/core/GxString.h"

#include <cstdarg>
#include <cstdio>

namespace gx {

namespace {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// Builds a string of the exact length. A first vsnprintf on a copy of the arguments measures the
// text, because a va_list cannot be read twice, and a second one writes it. A negative measure,
// which signals an encoding error, yields empty text.
std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = vsnprintf(nullptr, 0, pattern, measuring);
    va_end(measuring);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        // Passing the size plus one lets vsnprintf put its terminator in the string's own end
        // slot, so all the measured characters are kept.
        vsnprintf(&text[0], text.size() + 1, pattern, arguments);
    }
    va_end(arguments);
    return text;
}

}  // namespace

GxPrettyPrinter::GxPrettyPrinter(int indentLevel) {
    setIndentLevel(indentLevel);
}

void GxPrettyPrinter::clear() {
    result_.clear();
}

std::string GxPrettyPrinter::getResult() {
    return result_;
}

void GxPrettyPrinter::setIndentLevel(int indentLevel) {
    indentLevel_ = indentLevel;
    // A negative level gives no tabs but is still stored in indentLevel_.
    indentString_.assign(indentLevel > 0 ? static_cast<size_t>(indentLevel) : 0, '\t');
}

void GxPrettyPrinter::visitObject(const GxObject* object) {
    // Objects without a visit overload of their own print as their address.
    result_ += format("%p", static_cast<const void*>(object));
}

void GxPrettyPrinter::visit(const GxBool* value) {
    result_ += value->getValue() ? "true" : "false";
}

void GxPrettyPrinter::visit(const GxInteger* value) {
    result_ += format("%d", value->getValue());
}

void GxPrettyPrinter::visit(const GxFloat* value) {
    // %f always shows six decimals, so 1.5 prints as 1.500000.
    result_ += format("%f", static_cast<double>(value->getValue()));
}

void GxPrettyPrinter::visit(const GxDouble* value) {
    result_ += format("%lf", value->getValue());
}

void GxPrettyPrinter::visit(const GxString* value) {
    result_ += value->getCString();
}

void GxPrettyPrinter::appendChild(GxObject* child) {
    GxPrettyPrinter childPrinter(indentLevel_);
    child->acceptVisitor(childPrinter);
    result_ += childPrinter.getResult();
}

void GxPrettyPrinter::visit(const GxArray* value) {
    // The leading newline starts a container on its own line when it follows an index or key
    // prefix.
    result_ += "\n" + indentString_ + "<array>\n";
    setIndentLevel(indentLevel_ + 1);
    uint32_t index = 0;
    for (GxObject* element : *value) {
        if (index > 0) {
            result_ += "\n";
        }
        // Indexes are padded to two digits, 3 as 03; 100 and above print all their digits.
        result_ += format("%s%02u: ", indentString_.c_str(), index);
        appendChild(element);
        ++index;
    }
    setIndentLevel(indentLevel_ - 1);
    result_ += "\n" + indentString_ + "</array>";
}

void GxPrettyPrinter::visit(const GxDictionary* value) {
    result_ += "\n" + indentString_ + "<dict>\n";
    setIndentLevel(indentLevel_ + 1);
    bool first = true;
    for (GxDictElement* element = value->getFirstElement(); element != nullptr; element = element->getNext()) {
        if (!first) {
            result_ += "\n";
        }
        first = false;
        result_ += indentString_ + element->getStrKey() + ": ";
        appendChild(element->getObject());
    }
    setIndentLevel(indentLevel_ - 1);
    result_ += "\n" + indentString_ + "</dict>";
}

void GxPrettyPrinter::visit(const GxSet* value) {
    result_ += "\n" + indentString_ + "<set>\n";
    setIndentLevel(indentLevel_ + 1);
    bool first = true;
    for (GxObject* member : const_cast<GxSet&>(*value)) {
        if (!first) {
            result_ += "\n";
        }
        first = false;
        result_ += indentString_;
        appendChild(member);
    }
    setIndentLevel(indentLevel_ - 1);
    result_ += "\n" + indentString_ + "</set>\n";
}

}  // namespace gx
