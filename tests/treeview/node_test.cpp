// TreeViewNode as the user's code uses it, outside and inside a tree.
#include "checker.h"
#include "tree_fixture.h"

namespace vell::test {
namespace {

// Adds to the shared tree fixture two helpers that reach the indexed ItemText property by its full
// signature. Setup opens no tree, so a test that needs a control calls openTree() first, while the
// others work on free nodes.
class Nodes : public TreeTest {
  protected:
    void SetUp() override {
        TreeTest::SetUp();
        loadPlugins();
    }
    // The caller owns the returned reference and unlocks it once the string has been handed on.
    HostString str(const char* t) { return host.newString(t); }
    // A nil result comes back as the word "nil", so a cell that really held that word would look
    // the same as a missing one.
    std::string itemText(HostObject n, std::int32_t column) {
        HostString s =
            host.call<HostString>(n, "ItemText(columnIndex as Integer) as String", column);
        std::string out = s ? host.text(s) : "nil";
        if (s) host.unlock(s);
        return out;
    }
    // The assigned value goes before the column in the argument list, although the signature names
    // only the column.
    void setItemText(HostObject n, std::int32_t column, const char* t) {
        HostString s = str(t);
        host.assign(n, "ItemText(columnIndex as Integer) as String", s, column);
        host.unlock(s);
    }
};

TEST_F(Nodes, ANewNodeStandsAlone) {
    HostObject n = makeNode("n");
    // Depth() gives -1 here although the level field of a free node is 0, so the two must not be
    // compared directly.
    EXPECT_EQ(host.call<std::int32_t>(n, "Depth() as Integer"), -1);
    EXPECT_EQ(host.call<std::int32_t>(n, "NodeCount() as Integer"), 0);
    EXPECT_FALSE(host.get<bool>(n, "HasExpander"));
    EXPECT_EQ(host.call<HostObject>(n, "Node(index as Integer) as TreeViewNode", 0), nullptr);
    EXPECT_EQ(itemText(n, 1), "nil");
    EXPECT_FALSE(host.call<bool>(n, "Expanded() as Boolean"));
    EXPECT_FALSE(host.call<bool>(n, "Selected() as Boolean"));
    EXPECT_EQ(host.get<Color>(n, "TextColor"), Color{0});
    host.unlock(n);
}

TEST_F(Nodes, HasExpanderMakesAndDropsAnEmptyChildList) {
    HostObject n = makeNode("n");
    host.set(n, "HasExpander", true);
    EXPECT_TRUE(host.get<bool>(n, "HasExpander"));
    // The expander does not depend on having children: the list exists but is empty, which lets a
    // handler fill it when the node is first expanded.
    EXPECT_EQ(host.call<std::int32_t>(n, "NodeCount() as Integer"), 0);
    host.set(n, "HasExpander", false);
    EXPECT_FALSE(host.get<bool>(n, "HasExpander"));
    addChild(n, "c");
    host.set(n, "HasExpander", false); // it has a child: stays
    EXPECT_TRUE(host.get<bool>(n, "HasExpander"));
    host.unlock(n);
}

// Column 0 is the node's own text and the sub-items follow from column 1, so two sub-items make 2
// the last valid column; 3 and -1 both read as nil.
TEST_F(Nodes, SubItemsAndItemText) {
    HostObject n = makeNode("n");
    for (const char* t : {"one", "two"}) {
        HostString s = str(t);
        host.call(n, "AddSubItem(text as String)", s);
        host.unlock(s);
    }
    EXPECT_EQ(itemText(n, 0), "n");
    EXPECT_EQ(itemText(n, 2), "two");
    EXPECT_EQ(itemText(n, 3), "nil");
    EXPECT_EQ(itemText(n, -1), "nil");
    setItemText(n, 3, "three"); // assigning never adds cells
    setItemText(n, -1, "x");
    EXPECT_EQ(itemText(n, 3), "nil");
    setItemText(n, 1, "ONE");
    // Writing column 0 changes the Text property itself, which the last check reads back without
    // ItemText.
    setItemText(n, 0, "zero");
    EXPECT_EQ(itemText(n, 1), "ONE");
    EXPECT_EQ(text(n), "zero");
    host.unlock(n);
}

TEST_F(Nodes, PropertiesHoldOneReferenceEachAndSurviveReassignment) {
    HostObject n = makeNode("n");
    HostString s = host.get<HostString>(n, "Text");
    host.set(n, "Text", s); // the text it holds already
    // One reference is the test's, from the getter, and one is the node's. A setter that kept the
    // old reference as well would leave 3, and one that dropped too many would leave 1.
    EXPECT_EQ(host.refCount(s), 2);
    host.unlock(s);
    EXPECT_EQ(text(n), "n");

    HostObject v = host.newVariant(std::int32_t{7});
    host.set(n, "ItemData", v);
    host.set(n, "ItemData", v);
    EXPECT_EQ(host.refCount(v), 2);
    host.unlock(v);

    // Each flag is cleared before the next is set, so styleBits must equal that single bit and
    // then return to 0.
    for (auto [prop, bit] : {std::pair{"FontBold", 1}, {"FontItalic", 2}, {"FontUnderline", 4}}) {
        host.set(n, prop, true);
        EXPECT_EQ(node(n).styleBits, bit) << prop;
        EXPECT_TRUE(host.get<bool>(n, prop));
        host.set(n, prop, false);
        EXPECT_EQ(node(n).styleBits, 0) << prop;
    }
    host.set(n, "TextColor", Color{0x123456});
    EXPECT_EQ(node(n).textColor, 0x123456u);
    host.unlock(n);
}

// A width of 300 is 256 + 44, so 44 is stored, while the height of 20 fits in eight bits and stays
// as it is.
TEST_F(Nodes, PictureSizesComeFromTheDescriptionLowEightBits) {
    HostObject n = makeNode("n");
    EXPECT_EQ(node(n).imageWidth, 0);
    HostPicture p = host.newPicture(300, 20);
    host.set(n, "Image", p);
    EXPECT_EQ(node(n).imageWidth, 44);
    EXPECT_EQ(node(n).imageHeight, 20);
    EXPECT_EQ(host.refCount(p), 2);
    // Assigning nil releases the picture and sets the size to 16 by 16, unlike a node that never
    // had an image, whose width is 0. The template argument is spelled out because nullptr alone
    // would not give the type HostObject.
    host.set<HostObject>(n, "Image", nullptr);
    EXPECT_EQ(node(n).imageWidth, 16);
    EXPECT_EQ(node(n).imageHeight, 16);
    EXPECT_EQ(host.refCount(p), 1);

    HostString s = str("pictured");
    // The constructor that takes a picture must derive the size as the Image setter does, so 300
    // becomes 44 here too.
    HostObject m =
        host.construct("TreeViewNode", "TreeViewNode(text as String,image as Picture)", s, p);
    EXPECT_EQ(text(m), "pictured");
    EXPECT_EQ(node(m).imageWidth, 44);
    host.unlock(m);
    host.unlock(s);
    host.unlock(p);
    host.unlock(n);
}

TEST_F(Nodes, LevelsFollowTheParentWhenASubtreeIsLinked) {
    ASSERT_NE(openTree(), nullptr);
    HostObject top = addTop("top");
    HostObject sub = makeNode("sub");
    // The leaf is linked while sub is still free, at level 0. Linking sub under top then has to
    // move the whole subtree by 3: sub from 0 to 3 and leaf from 1 to 4.
    HostObject leaf = addChild(sub, "leaf");
    EXPECT_EQ(node(leaf).level, 1);
    host.call(top, "AppendNode(node as TreeViewNode)", sub);
    EXPECT_EQ(node(sub).level, 3);
    EXPECT_EQ(node(leaf).level, 4);
    host.call(top, "AppendNode(node as TreeViewNode)", sub); // twice: nothing
    EXPECT_EQ(host.call<std::int32_t>(top, "NodeCount() as Integer"), 1);
    HostObject first = host.call<HostObject>(top, "Node(index as Integer) as TreeViewNode", 0);
    EXPECT_EQ(first, sub);
    // Node() hands its caller a reference, unlike addChild() and addTop(), whose results are
    // borrowed from the parent or the tree and are not unlocked.
    host.unlock(first);
    EXPECT_EQ(host.call<HostObject>(top, "Node(index as Integer) as TreeViewNode", 1), nullptr);
    EXPECT_EQ(host.call<HostObject>(top, "Node(index as Integer) as TreeViewNode", -1), nullptr);
    host.unlock(sub);
    EXPECT_EQ(brokenInvariant(host, tree), "");
}

TEST_F(Nodes, LinksThatWouldMakeACycleAreRefused) {
    HostObject a = makeNode("a");
    HostObject b = addChild(a, "b");
    HostObject c = addChild(b, "c");
    // The shortest cycle is a node under itself; the next call tries a under its own grandchild,
    // which a look at the direct parent alone would not catch.
    host.call(a, "AppendNode(node as TreeViewNode)", a);
    host.call(c, "AppendNode(node as TreeViewNode)", a);
    EXPECT_EQ(node(a).level, 0);
    EXPECT_EQ(node(a).parentNode, nullptr);
    EXPECT_EQ(host.call<std::int32_t>(c, "NodeCount() as Integer"), 0);
    host.unlock(a); // the whole chain goes: nothing holds it in a circle
}

TEST_F(Nodes, AnObjectOfAnotherClassIsNotTakenForANode) {
    checkInsideEvents = false; // the user's code puts a stranger among the rows
    ASSERT_NE(openTree(), nullptr);
    addTop("a");
    HostObject stranger = host.newInstance("ObjectArray");
    host.call(tree, "AppendNode(node as TreeViewNode)", stranger);
    HostObject n = makeNode("n");
    host.call(n, "AppendNode(node as TreeViewNode)", stranger);
    EXPECT_EQ(host.call<HostObject>(
                  tree, "GetNodeParent(childNode as TreeViewNode) as TreeViewNode", stranger),
              nullptr);
    EXPECT_EQ(rows(), "a");
    EXPECT_EQ(host.call<std::int32_t>(n, "NodeCount() as Integer"), 0);
    // Something that is not a node placed among the rows by the user's code.
    host.call(view().visibleNodes, "Append(item as Object)", stranger);
    // The stranger now sits in row 1 behind "a". Reading, selecting and removing that row must
    // each check the class first, so the row count stays 2.
    EXPECT_EQ(host.call<HostObject>(tree, "RootNodes(index as Integer) as TreeViewNode", 1),
              nullptr);
    host.set(tree, "SelectedIndex", std::int32_t{1});
    host.call(tree, "AddToSelection(index as Integer)", 1);
    host.call(tree, "RemoveNode(index as Integer)", 1);
    EXPECT_EQ(rowCount(), 2);
    // RemoveNode left the stranger in place, so it is taken out through the array itself.
    host.call(view().visibleNodes, "RemoveAt(Where as Integer)", 1);
    host.unlock(n);
    host.unlock(stranger);
}

TEST_F(Nodes, NodesThatOutliveTheirControlBelongToNothing) {
    ASSERT_NE(openTree(), nullptr);
    HostObject a = addTop("a");
    HostObject a1 = addChild(a, "a1");
    HostObject a11 = addChild(a1, "a11");
    // The tree holds the only references to these nodes, so the test takes its own on a and a11 to
    // keep them past the removal and the control's end. a1 gets none and is let go by RemoveNode.
    host.lock(a);
    host.lock(a11);
    expand(a);
    host.call(tree, "RemoveNode(index as Integer)", 1); // a1 goes, a11 keeps its owner
    EXPECT_EQ(node(a11).ownerTree, tree);
    host.unlock(window); // the control goes with its window
    window = nullptr;
    EXPECT_EQ(node(a).ownerTree, nullptr);
    // a11 was no longer reachable from any row when the control ended, so clearing the owner
    // cannot rely on walking the tree alone.
    EXPECT_EQ(node(a11).ownerTree, nullptr);
    EXPECT_EQ(node(a).parentNode, nullptr); // the hidden root went first
    addChild(a, "later");
    addChild(a11, "later");
    expand(a, false);
    expand(a11);
    // Only the expansion made while the control lived raised events; the later collapse of a and
    // expansion of a11 just work on the nodes.
    EXPECT_EQ(takeEvents(), "BeforeNodeExpanding a 0; NodeExpanded a 0");
    host.unlock(a);
    host.unlock(a11);
}

TEST_F(Nodes, AControlsEndLeavesTheNodesOfAnotherControlAlone) {
    ASSERT_NE(openTree(), nullptr);
    HostControl other = host.placeControl(window, "TreeView", Rect{10, 10, 100, 100});
    host.openControl(other);
    HostObject theirs = makeNode("theirs");
    host.call(other, "AppendNode(node as TreeViewNode)", theirs);
    addChild(theirs, "child");
    addTop("mine");
    // Both controls have nodes at this point, so the cleanup has to tell by owner which ones to
    // detach.
    host.removeControl(tree); // the first control ends
    tree = nullptr;
    EXPECT_EQ(node(theirs).ownerTree, other);
    expand(theirs); // still the other control's: its rows follow
    HostObject list = host.call<HostObject>(other, "NodesOnScreen() as ObjectArray");
    // The two rows are "theirs" and its child, which shows that the expansion still reached the
    // living control.
    EXPECT_EQ(host.call<std::int32_t>(list, "Count() as Integer"), 2);
    host.unlock(list);
    host.unlock(theirs);
}

TEST_F(Nodes, NodeOperationsBeforeAnyTreeViewOpenedFindTheArrayRoutines) {
    // No control is placed or opened in this test, so appending and indexing children must work
    // without any setup done by a control's opening.
    HostObject n = makeNode("n");
    addChild(n, "c");
    EXPECT_EQ(host.call<std::int32_t>(n, "NodeCount() as Integer"), 1);
    HostObject c = host.call<HostObject>(n, "Node(index as Integer) as TreeViewNode", 0);
    EXPECT_EQ(text(c), "c");
    host.unlock(c);
    host.unlock(n);
}

} // namespace
} // namespace vell::test
