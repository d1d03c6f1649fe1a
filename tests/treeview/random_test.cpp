// Long random sequences of everything that changes rows or selection, on
// small trees so that every shape comes up, with handlers that meddle from
// inside the events; the invariants and the reference account are checked
// after every step.
#include "checker.h"
#include "tree_fixture.h"

#include <random>

namespace vell::test {
namespace {

class RandomSequences : public TreeTest, public ::testing::WithParamInterface<int> {
  protected:
    std::mt19937 rng;
    std::vector<HostObject> kept; // removed nodes the user's code holds on to
    int names = 0;
    int depth = 0;

    std::int32_t pick(std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng);
    }
    bool chance(int percent) { return pick(0, 99) < percent; }

    std::vector<HostObject> treeNodes() {
        std::vector<HostObject> out;
        std::vector<HostObject> todo{view().rootNode};
        while (!todo.empty()) {
            HostObject n = todo.back();
            todo.pop_back();
            HostObject kids = node(n).children;
            std::int32_t count = kids ? host.call<std::int32_t>(kids, "Count() as Integer") : 0;
            for (std::int32_t i = 0; i < count; ++i) {
                HostObject c = host.call<HostObject>(kids, "GetAt(n as Integer) as Object", i);
                host.unlock(c);
                out.push_back(c);
                todo.push_back(c);
            }
        }
        return out;
    }

    // A free node, sometimes with a small subtree of its own.
    HostObject freshSubtree() {
        HostObject n = makeNode("n" + std::to_string(++names));
        for (int i = pick(0, 2); i > 0; --i) {
            HostObject c = addChild(n, "n" + std::to_string(++names));
            if (chance(30)) addChild(c, "n" + std::to_string(++names));
            if (chance(50)) expand(c);
        }
        if (chance(50)) expand(n);
        return n;
    }

    std::int32_t anyRow() { return pick(-1, rowCount()); }

    void step() {
        const bool crowded = treeNodes().size() > 30;
        switch (pick(0, crowded ? 16 : 13)) {
        case 0:
        case 1: {
            HostObject n = freshSubtree();
            host.call(tree, "AppendNode(node as TreeViewNode)", n);
            host.unlock(n);
            break;
        }
        case 2: {
            HostObject n = freshSubtree();
            host.call(tree, "AppendNode(parentIndex as Integer,node as TreeViewNode)", anyRow(), n);
            host.unlock(n);
            break;
        }
        case 3: {
            auto all = treeNodes();
            if (all.empty()) break;
            HostObject n = freshSubtree();
            host.call(all[pick(0, static_cast<std::int32_t>(all.size()) - 1)],
                      "AppendNode(node as TreeViewNode)", n);
            host.unlock(n);
            break;
        }
        case 4: {
            HostObject n = freshSubtree();
            host.call(tree, "InsertNode(position as Integer,node as TreeViewNode)", pick(-1, 4), n);
            host.unlock(n);
            break;
        }
        case 5: {
            HostObject n = freshSubtree();
            host.call(tree,
                      "InsertNode(parentIndex as Integer,position as Integer,node as "
                      "TreeViewNode)",
                      anyRow(), pick(-1, 4), n);
            host.unlock(n);
            break;
        }
        case 6:
        case 7: {
            auto all = treeNodes();
            if (all.empty()) break;
            HostObject n = all[pick(0, static_cast<std::int32_t>(all.size()) - 1)];
            host.call(n, "SetExpanded(value as Boolean,refresh as Boolean)", chance(60),
                      chance(50));
            break;
        }
        case 8:
            host.call(tree, "AddToSelection(index as Integer)", anyRow());
            break;
        case 9:
            host.call(tree, "RemoveFromSelection(index as Integer)", anyRow());
            break;
        case 10:
            host.set(tree, "SelectedIndex", anyRow());
            break;
        case 11: {
            auto all = treeNodes();
            if (all.empty()) break;
            host.set(all[pick(0, static_cast<std::int32_t>(all.size()) - 1)], "HasExpander",
                     chance(50));
            break;
        }
        case 12: {
            // Something the user's code keeps, removed or not.
            auto all = treeNodes();
            if (all.empty() || kept.size() > 6) break;
            HostObject n = all[pick(0, static_cast<std::int32_t>(all.size()) - 1)];
            host.lock(n);
            kept.push_back(n);
            break;
        }
        case 13:
            if (chance(10)) host.call(tree, "RemoveAllNodes()");
            break;
        default:
            host.call(tree, "RemoveNode(index as Integer)", anyRow());
            break;
        }
    }
};

TEST_P(RandomSequences, KeepEveryInvariantAfterEveryStep) {
    const int seed = GetParam();
    rng.seed(static_cast<unsigned>(seed));
    loadPlugins();
    // Half the runs without a "SelectionChanged()" handler: rows then leave
    // in blocks even across selected ones.
    if (seed % 4 >= 2)
        handleOnly(
            {"BeforeNodeCollapsing", "BeforeNodeExpanding", "NodeCollapsed", "NodeExpanded"});
    ASSERT_NE(openTree(), nullptr);
    host.set(tree, "MultiSelection", seed % 2 == 1);
    onEvent = [this](const std::string&, HostObject, std::int32_t) {
        if (depth == 0 && chance(25)) {
            ++depth;
            step();
            --depth;
        }
    };
    for (int i = 0; i < 600; ++i) {
        step();
        std::map<HostObject, int> held;
        for (HostObject n : kept) ++held[n];
        const std::string broken = brokenInvariant(host, tree, held);
        ASSERT_EQ(broken, "") << "seed " << seed << ", step " << i;
        ASSERT_TRUE(host.violations().empty()) << "seed " << seed << ", step " << i;
    }
    onEvent = nullptr;
    for (HostObject n : kept) host.unlock(n);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequences, ::testing::Range(1, 9));

} // namespace
} // namespace vell::test
