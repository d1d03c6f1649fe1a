// The collection as the tree view drives it for its multiple selection: made
// with "PluginNewInstance", its routines found with "REALLoadObjectMethod" by
// exact declarations and called directly, nodes filed under themselves.
#include "collection_fixture.h"

namespace vell::test {
namespace {

class TreeViewUse : public CollectionTest {};

TEST_F(TreeViewUse, TheSelectionKeepsNodesInTheOrderAdded) {
    auto newInstance =
        reinterpret_cast<HostObject (*)(const char*)>(host.resolve("PluginNewInstance"));
    auto loadMethod = reinterpret_cast<Routine (*)(HostObject, const char*)>(
        host.resolve("REALLoadObjectMethod"));
    HostObject selection = newInstance("ObjectCollection");
    ASSERT_NE(selection, nullptr);
    // The declaration text is the lookup key, so a failed lookup prints it. A lambda that returns
    // a value can't use ASSERT_NE, hence EXPECT_NE.
    auto find = [&](const char* declaration) {
        Routine r = loadMethod(selection, declaration);
        EXPECT_NE(r, nullptr) << declaration;
        return r;
    };
    auto countOf = reinterpret_cast<std::int32_t (*)(HostObject)>(find("Count() as Integer"));
    auto moveFirst = reinterpret_cast<void (*)(HostObject)>(find("MoveFirst()"));
    auto itemAt = reinterpret_cast<HostObject (*)(HostObject, std::int32_t)>(
        find("Item(Index as Integer) as Object"));
    // Both removals are called Remove and differ only in the declared parameter, so each cast must
    // match its own text: a 32-bit index here, an object key below.
    auto removeAt =
        reinterpret_cast<void (*)(HostObject, std::int32_t)>(find("Remove(Index as Integer)"));
    auto removeKey =
        reinterpret_cast<void (*)(HostObject, HostObject)>(find("Remove(key as Object)"));
    auto add = reinterpret_cast<void (*)(HostObject, HostObject, HostObject)>(
        find("Add(item as Object,key as Object)"));
    auto exists = reinterpret_cast<HostBool (*)(HostObject, HostObject)>(
        find("Exists(key as Object) as Boolean"));

    std::vector<HostObject> nodes;
    for (std::int32_t n = 0; n < 6; ++n) nodes.push_back(thing(n));
    // Reads by index from 0 after resetting the cursor. The reference counts checked after it come
    // out right only if reading leaves no reference behind.
    auto selected = [&] {
        std::vector<std::int32_t> out;
        moveFirst(selection);
        for (std::int32_t i = 0; i < countOf(selection); ++i)
            out.push_back(taken(itemAt(selection, i)));
        return out;
    };

    for (std::int32_t n : {4, 1, 5, 0}) add(selection, nodes[n], nodes[n]);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{4, 1, 5, 0}));
    EXPECT_EQ(host.refCount(nodes[4]), 3); // the test's, the item's and the key's
    EXPECT_NE(exists(selection, nodes[5]), 0);
    EXPECT_EQ(exists(selection, nodes[2]), 0);

    // Removal by key gives up the item's and the key's reference together, so the count falls from
    // 3 to 1.
    removeKey(selection, nodes[1]); // a node deselected
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{4, 5, 0}));
    EXPECT_EQ(host.refCount(nodes[1]), 1);
    // Index 0 is now node 4, so {4, 5, 0} becomes {5, 0}.
    removeAt(selection, 0);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{5, 0}));
    add(selection, nodes[1], nodes[1]); // selected again: at the end
    // A second entry under the same key would make the list {5, 0, 1, 5}.
    add(selection, nodes[5], nodes[5]); // already selected: refused
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{5, 0, 1}));
    EXPECT_EQ(data(selection).cursor, 0);

    // The collection still holds nodes 5, 0 and 1 twice each; letting it go must bring them back
    // to the test's single reference.
    host.unlock(selection);
    for (HostObject node : nodes) EXPECT_EQ(host.refCount(node), 1);
}

} // namespace
} // namespace vell::test
