// The tree view against a plain model of its rules: long random sequences of
// everything the user and the user's code do to it, on small trees in a
// small window so that every shape, scroll position and bar state comes up,
// with everything the user can see compared after every step and the
// invariants checked inside every event.
#include "tree_fixture.h"
#include "tree_world.h"

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

namespace vell::test {
namespace {

// Steps per seed: natively as many as take a moment; under the sanitizers
// and as a Windows program, where each step costs many times more, fewer.
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
constexpr int kSteps = 200;
#else
constexpr int kSteps = 600;
#endif

class AgainstTheModel : public TreeTest, public ::testing::WithParamInterface<WorldSetup> {
  protected:
    void SetUp() override {
        TreeTest::SetUp();
#if !defined(_WIN32)
        vellwin32::reset();
#endif
    }
    void TearDown() override {
        TreeTest::TearDown();
#if !defined(_WIN32)
        vellwin32::reset();
#endif
    }
};

TEST_P(AgainstTheModel, EveryStepLeavesTheControlAsTheModelSays) {
    const WorldSetup& setup = GetParam();
    notePaints(host);
    loadPlugins();
    host.setInRuntime(setup.runtime);
    window = host.newWindow(420, 360);
    tree = host.placeControl(window, "TreeView", Rect{10, 10, 200, 150});
    ASSERT_NE(tree, nullptr);
    handleEvents(tree);
    host.set(tree, "MultiSelection", setup.multiSelection);
    host.openControl(tree);
    TreeWorld world(host, tree, setup);
    while (world.steps() < kSteps && world.step()) {
    }
}

WorldSetup seed(std::uint32_t n, bool multi, bool runtime, bool reentry, bool rename = false) {
    return WorldSetup{n, multi, runtime, reentry, rename};
}

std::string setupName(const ::testing::TestParamInfo<WorldSetup>& info) {
    const WorldSetup& s = info.param;
    return "seed" + std::to_string(s.seed) + (s.multiSelection ? "_multiple" : "_single") +
           (s.runtime ? "_runtime" : "_designtime") + (s.reentry ? "_handlersacting" : "") +
           (s.rename ? "_renaming" : "");
}

// Both selection models, at run time with the scroll bar and at design time
// without it, with the user's handlers quiet and acting inside the events.
INSTANTIATE_TEST_SUITE_P(
    Seeds, AgainstTheModel,
    ::testing::Values(seed(1, false, true, false), seed(2, true, true, false),
                      seed(3, false, true, true), seed(4, true, true, true),
                      seed(5, false, true, true), seed(6, true, true, true),
                      seed(7, false, true, false), seed(8, true, true, true),
                      seed(9, false, false, true), seed(10, true, false, false),
                      // Renaming in place among the steps.
                      seed(11, false, true, false, true), seed(12, true, true, true, true),
                      seed(13, false, true, true, true), seed(14, true, false, false, true)),
    setupName);

} // namespace
} // namespace vell::test
