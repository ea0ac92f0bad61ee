// The components' design mode and their restore from a store: the interface a form designer
// uses, which neither program calls.
#include "platform/component.h"
#include "platform/surface/componentstore.h"

namespace tarvo {

void TComponent::SetDesigning(bool Value) {
    FDesigning = Value;
    for (TComponent* child : FComponents)
        child->SetDesigning(Value);
}

void TComponent::LoadFromStore(const TComponentStore& Store) {
    FLoading = true;
    ReadProperties(*this, Store);
    Loaded();
}

} // namespace tarvo
