/*
 * Checks that registering the common controls makes window classes available, tolerates a repeat
 * and rejects a bad argument. It first proves that creation fails with no classes, then registers
 * them and creates one window of each class.
 */
#include "controls_fixture.h"

namespace {

class ClassesTest : public ControlsTest {};

TEST_F(ClassesTest, InitialisationRegistersEveryClassOnceAndChecksItsArgument) {
    // SetUp has already registered the classes, so they must be wiped before their absence can be
    // tested.
    gui::ResetForTests();  // a device without any class
    EXPECT_EQ(CreateWindowExW(0, WC_BUTTON, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    // The size field is 0 here, which must be refused just like a null pointer.
    INITCOMMONCONTROLSEX bad{0, ICC_DATE_CLASSES};
    EXPECT_FALSE(InitCommonControlsEx(&bad));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&init));
    EXPECT_TRUE(InitCommonControlsEx(&init));  // again: nothing changes
    for (LPCWSTR name : {WC_BUTTON, WC_STATIC, WC_EDIT, WC_COMBOBOX, WC_SCROLLBAR, WC_LISTVIEW, WC_TABCONTROL,
                         PROGRESS_CLASS, UPDOWN_CLASS, DATETIMEPICK_CLASS, TOOLTIPS_CLASS}) {
        HWND h = CreateWindowExW(0, name, u"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
        // The 16-bit class name is narrowed character by character so that a failure can print it.
        EXPECT_NE(h, nullptr) << std::string(name, name + std::char_traits<char16_t>::length(name));
        DestroyWindow(h);
    }
    // Class names are found in any letter case.
    HWND lower = CreateWindowExW(0, u"button", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(lower, nullptr);
    DestroyWindow(lower);
}

}  // namespace
