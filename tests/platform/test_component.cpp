/*
 * Checks how components own, notify and load one another, and how custom properties travel through
 * a store. Probes write to a log that belongs to the test, which shows the order of removals and
 * destructions. For the store, WriteProperties and ReadProperties both go through an object's
 * DefineProperties, which supplies one function for each direction. The two functions must agree
 * on the order of the values, since the store is read back in sequence.
 */
#include "platform/component.h"
#include "platform/surface/componentstore.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Records what it is told and when it goes.
class TProbe : public TComponent {
public:
    TProbe(TComponent* owner, std::vector<std::string>* log, std::string name)
        : TComponent(owner), FLog(log) {
        SetName(std::move(name));
    }
    // Runs before the base destructor, so the name can still be read here.
    ~TProbe() override { FLog->push_back("destroy " + Name()); }
    TComponent* watched = nullptr;
    bool loadedCalled = false;

protected:
    // Clears the pointer while the leaving component can still give its name; otherwise watched
    // would point at a deleted object.
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (op == opRemove && c == watched) {
            FLog->push_back(Name() + " lost " + c->Name());
            watched = nullptr;
        }
    }
    void Loaded() override {
        TComponent::Loaded();
        loadedCalled = true;
    }

private:
    // Not owned. The log must outlive the probe, whose destructor writes to it, so tests declare
    // the log before the owner.
    std::vector<std::string>* FLog;
};

TEST(Component, OwnerDestroysItsComponentsLastFirst) {
    std::vector<std::string> log;
    {
        TComponent owner;
        new TProbe(&owner, &log, "a");
        new TProbe(&owner, &log, "b");
        EXPECT_EQ(owner.ComponentCount(), 2);
        // With two components the valid indexes are 0 and 1, so 2 is the first one refused.
        EXPECT_THROW(owner.Components(2), EListError);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"destroy b", "destroy a"}));
}

TEST(Component, SiblingsAndFreeNotifiesHearOfARemoval) {
    std::vector<std::string> log;
    TComponent owner;
    auto* client = new TProbe(&owner, &log, "client");
    auto* message = new TProbe(&owner, &log, "message");
    client->watched = message;
    delete message;
    EXPECT_EQ(client->watched, nullptr);

    // A component of another owner, through FreeNotification.
    TComponent otherOwner;
    auto* foreign = new TProbe(&otherOwner, &log, "foreign");
    client->watched = foreign;
    // The two share no owner, so client has to ask to be told when foreign goes.
    client->FreeNotification(foreign);
    delete foreign;
    EXPECT_EQ(client->watched, nullptr);
    // Only client is left: message removed itself from its owner when it was deleted.
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Component, TagNameDesignModeAndLoaded) {
    std::vector<std::string> log;
    TComponent owner;
    auto* probe = new TProbe(&owner, &log, "p");
    probe->SetTag(42);
    EXPECT_EQ(probe->Tag(), 42);
    // Set on the owner after the probe was added, and still seen by the probe.
    owner.SetDesigning(true);
    EXPECT_TRUE(probe->Designing());
    TComponentStore store;
    // The store is empty, yet loading still ends with a call of Loaded and the loading state
    // cleared.
    probe->LoadFromStore(store);
    EXPECT_TRUE(probe->loadedCalled);
    EXPECT_FALSE(probe->Loading());
}

// A persistent object with a custom list property, written only when not empty.
class TPairs : public TPersistent {
public:
    std::vector<std::pair<std::string, int32_t>> items;
    void DefineProperties(TFiler& filer) override {
        filer.DefineProperty(
            "Items",
            [this](TReader& r) {
                // Reading replaces the items instead of adding to them; the round trip test starts
                // with an old item to prove it.
                items.clear();
                r.ReadListBegin();
                while (!r.EndOfList()) {
                    // Read in a statement of its own: as two arguments of one call, the string and
                    // the integer could be read in either order.
                    std::string s = r.ReadString();
                    items.emplace_back(std::move(s), r.ReadInteger());
                }
                r.ReadListEnd();
            },
            [this](TWriter& w) {
                w.WriteListBegin();
                for (auto& [s, i] : items) {
                    w.WriteString(s);
                    w.WriteInteger(i);
                }
                w.WriteListEnd();
            },
            !items.empty());
    }
};

TEST(ComponentStore, RoundTripAndEmptyListIsNotStored) {
    TPairs source;
    TComponentStore store;
    WriteProperties(source, store);
    EXPECT_FALSE(store.Has("Items"));

    source.items = {{"a", 1}, {"b", 2}};
    WriteProperties(source, store);
    ASSERT_TRUE(store.Has("Items"));
    TPairs target;
    target.items = {{"old", 9}};
    ReadProperties(target, store);
    EXPECT_EQ(target.items, source.items);
}

TEST(ComponentStore, ReadingAValueOfAnotherKindFails) {
    TComponentStore store;
    // A list that opens correctly but holds an integer where the reader asks for a string first.
    store.Define("Items") = {{TStoreValue::vaList, {}, 0}, {TStoreValue::vaInteger, {}, 3}};
    TPairs target;
    EXPECT_THROW(ReadProperties(target, store), EReadError);
}

} // namespace
