// The end-of-test checks of the fixture, as a plug-in's faults trip them.
#include "support/host_test.h"

#include <windows.h>

#if !defined(_WIN32)
#include <uxtheme.h>
#endif

#include <functional>

namespace vell::test {
namespace {

class Fixture : public HostTest {};

#if !defined(_WIN32)
// What a plug-in takes from the system and does not give back is found; each
// case takes something and answers how to give it back.
TEST_F(Fixture, WhatIsLeftOfTheSystemIsFound) {
    struct Case {
        const char* left;
        std::function<std::function<void()>()> take;
    };
    auto window = [] {
        return CreateWindowExA(0, "SCROLLBAR", "", 0, 0, 0, 16, 100, nullptr, nullptr, nullptr,
                               nullptr);
    };
    const Case cases[] = {
        {"1 windows left behind",
         [&] {
             HWND w = window();
             return [w] { DestroyWindow(w); };
         }},
        {"1 GDI objects left behind",
         [] {
             HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
             return [b] { DeleteObject(b); };
         }},
        {"1 screen device contexts left behind",
         [] {
             HDC dc = GetDC(nullptr);
             return [dc] { ReleaseDC(nullptr, dc); };
         }},
        {"1 window device contexts left behind",
         [&] {
             HWND w = window();
             HDC dc = GetDC(w);
             return [w, dc] {
                 ReleaseDC(w, dc);
                 DestroyWindow(w);
             };
         }},
        {"1 theme handles left behind",
         [] {
             HTHEME t = OpenThemeData(nullptr, L"TREEVIEW");
             return [t] { CloseThemeData(t); };
         }},
    };
    for (const Case& c : cases) {
        std::function<void()> giveBack = c.take();
        const std::vector<std::string> left = systemLeftovers();
        EXPECT_NE(std::find(left.begin(), left.end(), c.left), left.end()) << c.left;
        giveBack();
        EXPECT_TRUE(systemLeftovers().empty()) << c.left;
    }
}
#endif

// The host's own windows, pictures and graphics give back what they took
// when their last reference goes.
TEST_F(Fixture, TheHostsOwnObjectsLeaveNothingOfTheSystem) {
    HostWindow w = host.newWindow(60, 40);
    HostPicture p = host.newPicture(10, 10);
    HostGraphics pg = host.pictureGraphics(p);
    host.unlock(p);
    host.unlock(pg);
    host.unlock(w);
    EXPECT_TRUE(systemLeftovers().empty());
}

// A test that loads a deliverable without its partners leaves the type
// names of their classes unchecked.
TEST_F(Fixture, TypeNamesOfAbsentDeliverablesMayBeAllowed) {
    host.defineClass(UserClass{"Lonely",
                               0,
                               nullptr,
                               nullptr,
                               {{"Keep(list as ObjectArray)", fn([](HostObject, HostObject) {})}}});
    allowUnknownTypeNames();
}

} // namespace
} // namespace vell::test
