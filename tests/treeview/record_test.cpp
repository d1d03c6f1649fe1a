// The control's own record: the handlers of events registered after the
// host record's 15 are bound from their rows at open and raised as the 15
// are. The tree view registers no such event yet, so the tests register the
// TreeView with one more row ("ProbeRaised", which the test build can
// raise), as a later version of the control would, through a host whose
// "PluginRegisterControl" adds the row before it registers the record.
#include "checker.h"
#include "checker_parts.h"
#include "tree_fixture.h"

#include "hostbinding/records.h"

#include <cstring>

namespace vell::test {
namespace {

constexpr const char* kProbeEvent = "ProbeRaised(value as Integer) as Boolean";

using RegisterControl = void (*)(ControlDefinition*);
using AskEvent = HostBool (*)(HostControl, std::int32_t row, std::int32_t value);

RegisterControl hostRegistersControl = nullptr;
// The registered table: the control's own rows, then the probe's.
EventEntry registered[tree::kEventRows + 1];

void registerWithOneMoreEvent(ControlDefinition* d) {
    if (d && d->eventCount == tree::kEventRows) {
        for (std::int32_t i = 0; i < d->eventCount; ++i) registered[i] = d->events[i];
        registered[d->eventCount] = EventEntry{kProbeEvent, 0};
        d->events = registered;
        d->eventCount += 1;
    }
    hostRegistersControl(d);
}

struct Raised {
    HostControl control = nullptr;
    std::int32_t value = 0;
    int times = 0;
};
Raised raised;

HostBool probeRaised(HostControl c, std::int32_t value) {
    raised.control = c;
    raised.value = value;
    ++raised.times;
    return value > 0 ? 1 : 0;
}

class FurtherEvents : public TreeTest {
  protected:
    void SetUp() override {
        TreeTest::SetUp();
        raised = Raised{};
        hostRegistersControl =
            reinterpret_cast<RegisterControl>(host.resolve("PluginRegisterControl"));
        host.setEntry("PluginRegisterControl", reinterpret_cast<void*>(&registerWithOneMoreEvent));
        loadPlugins();
        ask = reinterpret_cast<AskEvent>(checker::probeFunction(host, "VellTreeViewAskEvent"));
        ASSERT_NE(ask, nullptr) << "the tests load the tree view's test build";
        window = host.newWindow(240, 200);
        tree = host.placeControl(window, "TreeView", Rect{10, 10, 200, 150});
        ASSERT_NE(tree, nullptr);
        handleEvents(tree);
    }
    void TearDown() override {
        if (tree) {
            EXPECT_EQ(brokenInvariant(host, tree), "");
        }
        TreeTest::TearDown();
    }
    AskEvent ask = nullptr;
    static constexpr std::int32_t kRow = tree::kEventRows; // the probe's row
};

TEST_F(FurtherEvents, AreBoundAtOpenFromTheRowsAfterTheFifteen) {
    host.setEventHandler(tree, kProbeEvent, routine(probeRaised));
    EXPECT_FALSE(ask(tree, kRow, 5)) << "nothing is bound before open";
    EXPECT_EQ(raised.times, 0);
    host.openControl(tree);
    EXPECT_TRUE(ask(tree, kRow, 5));
    EXPECT_EQ(raised.control, tree);
    EXPECT_EQ(raised.value, 5);
    EXPECT_FALSE(ask(tree, kRow, -1)) << "the handler's own answer";
    EXPECT_EQ(raised.times, 2);
    // Rows past the table raise nothing.
    EXPECT_FALSE(ask(tree, kRow + 1, 5));
    EXPECT_EQ(raised.times, 2);
}

TEST_F(FurtherEvents, LeaveTheFifteenWhereTheyWere) {
    host.setEventHandler(tree, kProbeEvent, routine(probeRaised));
    host.openControl(tree);
    // The host record holds the 15 handlers in their rows' slots and no
    // further one.
    const tree::TreeViewData& d = view();
    for (int row = 0; row < tree::kEventCount; ++row)
        EXPECT_NE(d.eventHandlers[row], nullptr) << "row " << row;
    for (int row = 0; row < tree::kEventCount; ++row)
        EXPECT_NE(d.eventHandlers[row], routine(probeRaised)) << "row " << row;
    addTop("a");
    takeEvents();
    host.set(tree, "SelectedIndex", std::int32_t{0});
    EXPECT_EQ(takeEvents(), "SelectionChanged");
    EXPECT_EQ(raised.times, 0);
}

TEST_F(FurtherEvents, WithoutAHandlerAnswerFalse) {
    host.openControl(tree);
    EXPECT_FALSE(ask(tree, kRow, 5));
    EXPECT_EQ(raised.times, 0);
}

TEST_F(FurtherEvents, AreBoundAgainAtEachOpen) {
    host.openControl(tree);
    host.closeControl(tree);
    host.setEventHandler(tree, kProbeEvent, routine(probeRaised));
    EXPECT_FALSE(ask(tree, kRow, 5)) << "bound at the open before";
    host.openControl(tree);
    EXPECT_TRUE(ask(tree, kRow, 5));
    EXPECT_EQ(raised.times, 1);
}

TEST_F(FurtherEvents, AreEachControlsOwn) {
    HostControl other = host.placeControl(window, "TreeView", Rect{10, 170, 200, 20});
    ASSERT_NE(other, nullptr);
    host.setEventHandler(other, kProbeEvent, routine(probeRaised));
    host.openControl(tree);
    host.openControl(other);
    EXPECT_FALSE(ask(tree, kRow, 5));
    EXPECT_TRUE(ask(other, kRow, 5));
    EXPECT_EQ(raised.control, other);
    EXPECT_EQ(brokenInvariant(host, other), "");
}

TEST_F(FurtherEvents, AHostOlderThanTheGateBindsNone) {
    // Registration needs 5.5; an older host answering at open binds nothing,
    // as it binds none of the 15.
    host.setEventHandler(tree, kProbeEvent, routine(probeRaised));
    host.setVersion(5.0);
    host.openControl(tree);
    EXPECT_FALSE(ask(tree, kRow, 5));
    EXPECT_EQ(view().eventHandlers[tree::kSelectionChangedEvent], nullptr);
    EXPECT_EQ(raised.times, 0);
}

} // namespace
} // namespace vell::test
