/*
 * Pins down how one mail address and an ordered list of them hold, copy and persist their data.
 * Texts longer than 255 characters must come back whole, and copying from another class must raise
 * EConvertError without touching the target. The list tests then go through adding, bounds checks,
 * deep copying and a round trip through a component store. Most tests build their own objects, but
 * the address editor is shared by the whole class, so the test that installs one must also remove
 * it.
 */
#include "mail/message/message_parts.h"
#include "platform/surface/componentstore.h"
#include "platform/exceptions.h"
#include "support/expect.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// The list's (address, name) pairs in order.
std::vector<std::pair<std::string, std::string>> Pairs(const TmsAddressList& list) {
    // The address comes first in each pair, the reverse of the stored form, where the name
    // precedes the address.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < list.Count(); ++i)
        pairs.emplace_back(list.Items(i).Address(), list.Items(i).Name());
    return pairs;
}

using PairList = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST(MailAddress, StartsEmptyHoldsLongTextsWholeAndClears) {
    TmsMailAddress address;
    EXPECT_EQ(address.Name(), "");
    EXPECT_EQ(address.Address(), "");
    // Both lengths exceed 255, so a text kept behind a one-byte length would come back shortened.
    address.SetName(std::string(300, 'n'));
    address.SetAddress(std::string(256, 'a'));
    EXPECT_EQ(address.Name(), std::string(300, 'n'));
    EXPECT_EQ(address.Address(), std::string(256, 'a'));
    address.Clear();
    EXPECT_EQ(address.Name(), "");
    EXPECT_EQ(address.Address(), "");
}

// The mail layer opens no window: Edit runs whatever editor the program installed, or nothing.
TEST(MailAddress, EditRunsTheInstalledEditorOnly) {
    TmsMailAddress address("ann@x", "Ann");
    // With no editor installed, Edit must leave the address as constructed. This relies on other
    // tests in the same program leaving none behind.
    address.Edit();
    EXPECT_EQ(address.Name() + " " + address.Address(), "Ann ann@x");

    std::vector<TmsMailAddress*> edited;
    TmsMailAddress::SetEditor([&edited](TmsMailAddress& a) {
        edited.push_back(&a);
        a.SetName("Bob");
    });
    address.Edit();
    // The lambda refers to the local vector, so the editor must be gone before the test ends; a
    // later Edit would otherwise write into a destroyed object.
    TmsMailAddress::SetEditor({});
    EXPECT_EQ(edited, std::vector<TmsMailAddress*>{&address});
    EXPECT_EQ(address.Name(), "Bob");

    address.Edit();
    EXPECT_EQ(edited.size(), 1u) << "an empty editor removes it";
}

TEST(MailAddress, AssignCopiesAnAddressAndRefusesOtherKinds) {
    TmsMailAddress source("box", "Ann");
    TmsMailAddress target("old", "Old");
    target.Assign(source);
    EXPECT_EQ(target.Address(), "box");
    EXPECT_EQ(target.Name(), "Ann");

    TmsAddressList list;
    // The message names the source class first and the target second. The refusal must come before
    // any member changes, which the address check afterwards confirms.
    test::ExpectError<EConvertError>([&] { target.Assign(list); },
                                     "Cannot assign a TmsAddressList to a TmsMailAddress");
    EXPECT_EQ(target.Address(), "box");
}

TEST(AddressList, AddKeepsOrderAndDuplicatesAddressFirst) {
    TmsAddressList list;
    list.Add("a@x", "");
    list.Add("b@x", "Bob");
    list.Add("a@x", "");
    list.Add("", ""); // not checked
    list.Add(std::string(300, 'c'), std::string(300, 'C'));
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(Pairs(list)[0], (std::pair<std::string, std::string>{"a@x", ""}));
    EXPECT_EQ(Pairs(list)[1], (std::pair<std::string, std::string>{"b@x", "Bob"}));
    EXPECT_EQ(Pairs(list)[2], Pairs(list)[0]);
    EXPECT_EQ(list.Items(3).Address(), "");
    EXPECT_EQ(list.Items(4).Address(), std::string(300, 'c'));
    EXPECT_EQ(list.Items(4).Name(), std::string(300, 'C'));

    // The list takes ownership of the item and returns its index: five items were held, so the new
    // one is number 5.
    EXPECT_EQ(list.AddAddress(std::make_unique<TmsMailAddress>("d@x", "Dee")), 5);
    EXPECT_EQ(list.Items(5).Name(), "Dee");
}

TEST(AddressList, BadIndexRaisesTheListError) {
    TmsAddressList list;
    list.Add("a@x", "");
    // With one item 0 is the sole valid index, so -1 and 1 are the nearest misses on either side.
    for (int index : {-1, 1, 100}) {
        test::ExpectError<EListError>([&] { list.Items(index); },
                                      "List index out of bounds (" + std::to_string(index) + ")");
    }
}

TEST(AddressList, ClearEmptiesAndIsHarmlessOnAnEmptyList) {
    TmsAddressList list;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add("a@x", "");
    list.Add("b@x", "");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.Items(0), EListError);
}

TEST(AddressList, AssignMakesAnIndependentDeepCopy) {
    auto source = std::make_unique<TmsAddressList>();
    source->Add("a@x", "Ann");
    source->Add("b@x", "Bob");
    source->Add("c@x", "");
    TmsAddressList target;
    // The target starts with five items against three in the source, so leftovers from an
    // incomplete replacement would show up in the comparison.
    for (const char* box : {"1", "2", "3", "4", "5"})
        target.Add(box, "old");

    target.Assign(*source);
    EXPECT_EQ(Pairs(target), Pairs(*source));
    target.Items(0).SetName("Changed");
    EXPECT_EQ(source->Items(0).Name(), "Ann");
    // Destroying the source shows that the copied items don't point into it.
    source.reset();
    EXPECT_EQ(target.Items(2).Address(), "c@x");

    // Source and target are the same object here, so emptying the target before reading the source
    // would lose the items.
    target.Assign(target); // a list copied onto itself keeps its items
    EXPECT_EQ(target.Count(), 3);
}

TEST(AddressList, AssignFromAnotherKindFailsAndKeepsTheList) {
    TmsAddressList list;
    list.Add("a@x", "");
    TmsMailAddress address;
    test::ExpectError<EConvertError>([&] { list.Assign(address); },
                                     "Cannot assign a TmsMailAddress to a TmsAddressList");
    EXPECT_EQ(list.Count(), 1);
}

TEST(AddressList, StoresItemsAsNameAddressPairsOnlyWhenNotEmpty) {
    TComponentStore store;
    TmsAddressList empty;
    // An empty list writes no property at all, rather than a list start followed directly by its
    // end marker.
    WriteProperties(empty, store);
    EXPECT_FALSE(store.Has("Items"));

    TmsAddressList list;
    list.Add("a@x", "Ann");
    list.Add("b@x", "");
    WriteProperties(list, store);
    ASSERT_TRUE(store.Has("Items"));
    // The layout is a list start, then name and address for each item, then a vaNull end marker: 1
    // + 2 * 2 + 1 = 6 values. An empty name still takes its place, or the following texts would
    // pair up wrongly.
    const std::vector<TStoreValue> expected = {
        {TStoreValue::vaList, "", 0},      {TStoreValue::vaString, "Ann", 0},
        {TStoreValue::vaString, "a@x", 0}, {TStoreValue::vaString, "", 0},
        {TStoreValue::vaString, "b@x", 0}, {TStoreValue::vaNull, "", 0},
    };
    EXPECT_EQ(store.Values("Items"), expected);

    // Reading replaces what the list held before.
    TmsAddressList restored;
    restored.Add("old@x", "Old");
    ReadProperties(restored, store);
    EXPECT_EQ(Pairs(restored), Pairs(list));
}

TEST(AddressList, ReadingKeepsLongTextsAndLeavesAListWithoutItemsAlone) {
    TComponentStore store;
    store.Define("Items") = {{TStoreValue::vaList, "", 0},
                             {TStoreValue::vaString, std::string(300, 'n'), 0},
                             {TStoreValue::vaString, std::string(300, 'a'), 0},
                             {TStoreValue::vaNull, "", 0}};
    TmsAddressList list;
    ReadProperties(list, store);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).Name(), std::string(300, 'n'));
    EXPECT_EQ(list.Items(0).Address(), std::string(300, 'a'));

    TComponentStore none;
    // This store has no "Items", so the list may be emptied only once the property is found; the
    // item read above has to survive.
    ReadProperties(list, none);
    EXPECT_EQ(list.Count(), 1);
}
