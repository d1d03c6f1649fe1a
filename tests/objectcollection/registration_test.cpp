// Start-up and the three class records as the host reads them.
#include "collection_fixture.h"

namespace vell::test {
namespace {

// Loads the plug-in into a test host and reads back what it registered, then creates instances to
// see how they start out. The Registration tests stop at the class records: which classes appear,
// under which host version, and what a record declares, down to the order of its methods.
// NewInstances goes on to live objects and looks at their count, LastError and key table. Where
// interfaces matter, VellInterfaces is loaded before VellObjectCollection.
class Registration : public HostTest {};

TEST_F(Registration, TheVersionGateDecidesAndTheOrderIsFixed) {
    const std::vector<std::string> all = {"class ObjectCollection", "class ObjectDictionary",
                                          "class VariantCollection"};
    struct Case {
        double version;
        bool removeVersionEntry;
        std::vector<std::string> registered;
    };
    // The limit itself passes: 5.0 registers the three classes, while 4.99 registers none. The
    // comparison takes in the order of registration, so swapping two classes fails as well.
    const Case cases[] = {
        {5.0, false, all}, {2023.0, false, all}, {4.99, false, {}},
        {4.9, false, {}},  {5.0, true, {}}, // without "REALGetRBVersion" the version counts as 0.0
    };
    for (const Case& c : cases) {
        // A Host per case keeps the registrations of one version from showing up in the next.
        Host h;
        h.setVersion(c.version);
        if (c.removeVersionEntry) h.removeEntry("REALGetRBVersion");
        // Loading has to succeed for a refused version too; the refusal shows solely as an empty
        // registration list.
        ASSERT_TRUE(h.load("VellObjectCollection"));
        EXPECT_EQ(h.registrations(), c.registered) << c.version;
        EXPECT_TRUE(h.violations().empty()) << c.version;
    }
}

TEST_F(Registration, WithoutTheRegistrationEntryNothingIsRegistered) {
    host.removeEntry("PluginRegisterClass");
    load("VellObjectCollection");
    EXPECT_TRUE(host.registrations().empty());
}

TEST_F(Registration, TheRecordsHoldExactlyTheDeclaredClasses) {
    load("VellInterfaces");
    load("VellObjectCollection");
    struct Expected {
        const char* name;
        const char* interfaces;
        std::vector<std::string> methods;
    };
    // The method lists are compared as whole vectors, so spelling, spacing and order count. A
    // method added to a class needs its declaration at the same place here. The order of the three
    // classes in this array is free, because they are looked up by name.
    const Expected classes[] = {
        {"ObjectCollection",
         "IArrayReader,IIterator",
         {"ObjectCollection()",
          "ObjectCollection(EnableMultiKeys as Boolean)",
          "Add(item as Object,key as String)",
          "Add(item as Object,key as Object)",
          "Insert(item as Object,key as String,where as Integer)",
          "Insert(item as Object,key as Object,where as Integer)",
          "Item(key as String) as Object",
          "Item(key as Object) as Object",
          "Item(Index as Integer) as Object",
          "Exists(key as String) as Boolean",
          "Exists(key as Object) as Boolean",
          "Remove(Index as Integer)",
          "Remove(key as String)",
          "Remove(key as Object)",
          "GetKeySet(key as String,ResultArray as IArray)",
          "GetKeySet(key as Object,ResultArray as IArray)",
          "GetItemKey(Index as Integer) as String",
          "GetItemObjectKey(Index as Integer) as Object",
          "Sort(ascending as Boolean,comparer as IComparer)",
          "Clear()",
          "Count() as Integer",
          "GetAt(n as Integer) as Object",
          "HasNext() as Boolean",
          "GetNext() as Object",
          "MoveFirst()",
          "ClearError()",
          "PeekNext() as Object"}},
        {"VariantCollection",
         nullptr,
         {"VariantCollection()",
          "VariantCollection(EnableMultiKeys as Boolean)",
          "Add(item as Variant,key as String)",
          "Add(item as Variant,key as Object)",
          "Insert(item as Variant,key as String,where as Integer)",
          "Insert(item as Variant,key as Object,where as Integer)",
          "Item(key as String) as Variant",
          "Item(key as Object) as Variant",
          "Item(Index as Integer) as Variant",
          "Exists(key as String) as Boolean",
          "Exists(key as Object) as Boolean",
          "Remove(Index as Integer)",
          "Remove(key as String)",
          "Remove(key as Object)",
          "GetKeySet(key as String,ResultArray as IArray)",
          "GetKeySet(key as Object,ResultArray as IArray)",
          "GetItemKey(Index as Integer) as String",
          "GetItemObjectKey(Index as Integer) as Object",
          "Sort(ascending as Boolean,comparer as IVariantComparer)",
          "Clear()",
          "Count() as Integer",
          "ClearError()"}},
        {"ObjectDictionary",
         nullptr,
         {"ObjectDictionary()", "ObjectDictionary(EnableMultiKeys as Boolean)",
          "Add(item as Object,key as String)", "Add(item as Object,key as Object)",
          "Item(key as String) as Object", "Item(key as Object) as Object",
          "Exists(key as String) as Boolean", "Exists(key as Object) as Boolean",
          "Remove(key as String)", "Remove(key as Object)",
          "GetKeySet(key as String,ResultArray as IArray)",
          "GetKeySet(key as Object,ResultArray as IArray)", "Clear()", "Count() as Integer",
          "ClearError()"}},
    };
    // The constructor and destructor of this record are the yardstick for the others: the three
    // classes must share the same two routines.
    const ClassDefinition* first = host.findClass("ObjectCollection")->classDef;
    for (const Expected& e : classes) {
        const auto* info = host.findClass(e.name);
        ASSERT_NE(info, nullptr) << e.name;
        const ClassDefinition& def = *info->classDef;
        EXPECT_EQ(def.version, 5) << e.name;
        EXPECT_EQ(def.superclass, nullptr) << e.name;
        EXPECT_EQ(def.dataSize, 32) << e.name;
        EXPECT_EQ(def.constructor, first->constructor) << e.name;
        EXPECT_EQ(def.destructor, first->destructor) << e.name;
        // Stops the test on a wrong count, because properties[0] is read right after it.
        ASSERT_EQ(def.propertyCount, 1) << e.name;
        const PropertyEntry& p = def.properties[0];
        EXPECT_STREQ(p.name, "LastError");
        EXPECT_STREQ(p.type, "Integer");
        EXPECT_EQ(p.group, nullptr);
        EXPECT_EQ(p.flags, 0u);
        EXPECT_NE(p.getter, nullptr);
        // Without a setter LastError is read-only to the host's code; ClearError(), which every
        // class declares, is the method for resetting it.
        EXPECT_EQ(p.setter, nullptr);
        // A null here requires a null pointer in the record; an empty string would not do.
        if (e.interfaces)
            EXPECT_STREQ(def.interfaces, e.interfaces);
        else
            EXPECT_EQ(def.interfaces, nullptr) << e.name;
        std::vector<std::string> declarations;
        for (std::int32_t i = 0; i < def.methodCount; ++i) {
            const MethodEntry& m = def.methods[i];
            declarations.push_back(m.declaration);
            // The parenthesis belongs to the prefix: it takes in the overloads of Item. GetItemKey
            // and GetItemObjectKey do not start with it. The check works both ways, so an Item
            // without a setter fails, and so does a setter on another method.
            bool assignable = std::string_view(m.declaration).starts_with("Item(");
            EXPECT_EQ(m.setter != nullptr, assignable) << e.name << " " << m.declaration;
        }
        EXPECT_EQ(declarations, e.methods) << e.name;
    }
}

TEST_F(Registration, ObjectCollectionProvidesEveryMethodOfItsInterfaces) {
    load("VellInterfaces");
    load("VellObjectCollection");
    HostObject c = host.newInstance("ObjectCollection");
    // The names come from the interface definitions, not from a list in this test, so a method
    // added to either interface is required of ObjectCollection without a change here.
    for (const char* iface : {"IArrayReader", "IIterator"})
        for (const auto& m : host.findInterface(iface)->methods)
            EXPECT_NE(host.interfaceRoutine(c, iface, m.declaration.name.c_str()), nullptr)
                << iface << "." << m.declaration.name;
    host.unlock(c);
}

class NewInstances : public CollectionTest {};

// Files two items under one key in two collections: one from newInstance, one built with the flag.
// Without multi-keys the second Add is refused, leaving count 1 and LastError -1; with them the
// count is 2 and LastError stays 0. The plain instance must act like one built with false.
TEST_F(NewInstances, StartEmptyAndTheFlagDecidesOnDuplicates) {
    for (const std::string& cls : kAllClasses) {
        for (bool multi : {false, true}) {
            HostObject plain = keep(host.newInstance(cls));
            HostObject c = collection(cls, multi);
            EXPECT_EQ(count(plain), 0) << cls;
            EXPECT_EQ(lastError(plain), 0) << cls;
            HostString k = str("k");
            add(c, item(c, 1), k);
            add(c, item(c, 2), k);
            add(plain, item(plain, 1), k);
            add(plain, item(plain, 2), k);
            EXPECT_EQ(count(c), multi ? 2 : 1) << cls << multi;
            EXPECT_EQ(lastError(c), multi ? 0 : -1) << cls << multi;
            EXPECT_EQ(count(plain), 1) << cls;
            // Holds for both flags: a refused duplicate does not replace item 1, and an accepted
            // one is filed behind it, so the key still finds the first.
            EXPECT_EQ(numberByKey(c, k), 1) << cls;
            settle();
        }
    }
}

// Calls the parameterless constructor explicitly, then files and finds an item to show that the
// key table is there and works afterwards.
TEST_F(NewInstances, TheConstructorWithoutParametersKeepsTheStore) {
    for (const std::string& cls : kAllClasses) {
        HostObject c = keep(host.construct(cls, cls + "()"));
        add(c, item(c, 7), str("k"));
        EXPECT_EQ(numberByKey(c, str("k")), 7) << cls;
        // Read after one Add, so the first entry must not change the slot count either.
        EXPECT_EQ(data(c).table->slotCount, 4000) << cls;
        EXPECT_EQ(data(c).table->multiKeys, 0) << cls;
        settle();
    }
}

} // namespace
} // namespace vell::test
