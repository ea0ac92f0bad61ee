// Components: objects with an owner that destroys them, a name, a Tag, removal
// notifications, the Loaded hook and a design-mode flag.
//
// Design mode and the component store (surface/componentstore.h: the stored "Items" of the
// address and attachment lists, LoadFromStore and Loaded) are the components' interface to a
// form designer; neither Tarvo nor tarvo-cli sets Designing or reads a store. They are kept, in
// platform/surface/ (design_mode.cpp, componentstore.*) and tested in tests/platform and
// tests/mail, because the mail components are a reusable kit whose published behaviour
// includes them (a message in design mode keeps only what is stored and loads no attachment
// file).
#pragma once

#include "persistent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvo {

class TComponentStore;

enum TOperation : uint8_t { opInsert, opRemove };

class TComponent;

// An event that tells only which component fired it.
using TNotifyEvent = std::function<void(TComponent* Sender)>;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner = nullptr);
    // Tells every component that asked for it (and the owner's components) that this one goes,
    // then destroys the owned components, the last one first.
    ~TComponent() override;

    std::string ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const;

    const std::string& Name() const { return FName; }
    void SetName(std::string Value) { FName = std::move(Value); }
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t Value) { FTag = Value; }

    // Asks to be told (Notification with opRemove) when AComponent is destroyed.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // ---- the outer surface (surface/design_mode.cpp): neither program sets these
    // Design mode: the component sits in a form designer (applies to owned components too).
    bool Designing() const { return FDesigning; }
    void SetDesigning(bool Value);
    bool Loading() const { return FLoading; }
    // Restores the component's stored properties, then calls Loaded.
    void LoadFromStore(const TComponentStore& Store);

protected:
    // Called once the component has been restored from a store.
    virtual void Loaded() { FLoading = false; }
    // AComponent was inserted into or is being removed from the owner; passed on to the
    // owned components.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    int32_t FTag = 0;
    bool FDesigning = false;
    bool FLoading = false;
};

} // namespace tarvo
