#pragma once

namespace gx {

// The text interface of labels.
class GxLabelProtocol {
public:
    virtual ~GxLabelProtocol() = default;
    virtual void setString(const char* text) = 0;
    virtual const char* getString() = 0;
};

}  // namespace gx
