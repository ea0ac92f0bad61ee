/*
 * Keeps two kinds of raw-pointer link between components: the owner's list, which decides who
 * deletes whom, and free-notification lists, which tell unrelated components that a peer is going.
 * Insertions and removals travel through Notification, from an owner down its tree. Both ends of a
 * link are undone together, so neither side keeps a dangling pointer.
 */
#include "component.h"

#include "exceptions.h"

#include <algorithm>

namespace tarvo {

namespace {
void Erase(std::vector<TComponent*>& list, TComponent* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Copy first: receivers may call RemoveFreeNotification while we walk.
    const std::vector<TComponent*> notifies = FFreeNotifies;
    FFreeNotifies.clear();
    for (TComponent* other : notifies) {
        other->RemoveFreeNotification(this);
        other->Notification(this, opRemove);
    }
    // The derived part is already destroyed here, so the Notification calls that dying children
    // make on this object reach the base version, not an override.
    while (!FComponents.empty())
        delete FComponents.back(); // its destructor removes it from the list
    if (FOwner != nullptr)
        FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError(Index);
    return FComponents[static_cast<std::size_t>(Index)];
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    // The link is held on both sides, so whichever component dies first can erase itself from the
    // other's list.
    if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
        AComponent->FFreeNotifies.end())
        AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    Erase(FFreeNotifies, AComponent);
    if (AComponent != nullptr)
        Erase(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent != nullptr)
        RemoveFreeNotification(AComponent);
    for (auto it = FComponents.rbegin(); it != FComponents.rend(); ++it)
        (*it)->Notification(AComponent, Operation);
}

void TComponent::InsertComponent(TComponent* AComponent) {
    AComponent->FOwner = this;
    AComponent->FDesigning = FDesigning;
    FComponents.push_back(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    // Told before the erase, so AComponent is still in the list and its own subtree hears of the
    // removal too.
    Notification(AComponent, opRemove);
    Erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
}

} // namespace tarvo
