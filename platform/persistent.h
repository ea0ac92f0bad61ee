// Persistent objects: deep copies through Assign, and a stored-property hook for the
// component store.
#pragma once

#include <string>

namespace tarvo {

class TFiler;

class TPersistent {
public:
    TPersistent() = default;
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;
    virtual ~TPersistent() = default;

    // Copies Source into this object. The base class knows no source and raises
    // EConvertError "Cannot assign a <source class> to a <this class>".
    virtual void Assign(const TPersistent& Source);

    virtual std::string ClassName() const { return "TPersistent"; }

    // Declares the custom stored properties (such as "Items") to a reader or writer.
    virtual void DefineProperties(TFiler& /*Filer*/) {}
};

} // namespace tarvo
