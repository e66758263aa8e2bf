// The small text-input dialogs: the recent list newest first, confirming and
// cancelling (both put the input panel away), the text limit, several
// confirm buttons, help on request and dragging.
#include "dialog_fixture.h"
#include "help_fixture.h"

#include "device/launcher.h"
#include "support/control_text.h"
#include "ui/dialog_frame.h"
#include "ui/text_input_dialog.h"

#include <platform/resource_registry.h>

namespace {

constexpr int kTemplate = 6100;
constexpr int kTwoWayTemplate = 6101;
constexpr int kTitle = 1186, kCombo = 1190, kCopy = 1188, kMove = 1189;

// The two templates differ only in their buttons, one with a single way to confirm and one with
// two. Their bytes are members, so they outlive each dialog a test opens.
class TextInputDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        single_ = Template({{IDOK, u"Ok"}, {IDCANCEL, u"Cancel"}});
        twoWay_ = Template({{kCopy, u"Copy"}, {kMove, u"Move"}, {IDCANCEL, u"Cancel"}});
        platform::RegisterResource(RT_DIALOG, kTemplate, single_);
        platform::RegisterResource(RT_DIALOG, kTwoWayTemplate, twoWay_);
        InstallHelpFile(device_);
        main_ = MainWindow(RGB(0, 0, 255));
    }

    // Buttons go left to right in the order given, 40 units wide with a gap of 4. Three of them
    // start at 4, 48 and 92 and the last ends at 132, inside the dialog's 140; a fourth would
    // start at 136 and run past the edge.
    static std::vector<BYTE> Template(std::initializer_list<std::pair<WORD, std::u16string_view>> buttons) {
        platform::DialogTemplateBuilder b(WS_POPUP | WS_BORDER | DS_MODALFRAME, 10, 40, 140, 60, u"");
        b.Font(8, u"Tahoma");
        // SIPPREF is the system control that raises and lowers the input panel as text fields gain
        // and lose the focus. At -10 with a size of 5 it ends at -5, outside the dialog.
        b.Item(u"SIPPREF", 0xFFFF, u"", WS_DISABLED, -10, -10, 5, 5);
        b.Item(platform::DialogTemplateBuilder::kStatic, kTitle, u"Create folder:", WS_VISIBLE | SS_CENTER, 3, 3, 134,
               10);
        b.Item(platform::DialogTemplateBuilder::kComboBox, kCombo, u"",
               WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 4, 16, 132, 12);
        short x = 4;
        for (const auto& [id, text] : buttons) {
            b.Item(platform::DialogTemplateBuilder::kButton, id, text, WS_VISIBLE | WS_TABSTOP, x, 40, 40, 14);
            x = static_cast<short>(x + 44);
        }
        return b.Bytes();
    }

    // The size field must be set before the query. A failed query reads as off, which is why the
    // first test sees the panel on before it expects it off.
    static bool InputPanelOn() {
        SIPINFO info{};
        info.cbSize = sizeof info;
        return SipGetInfo(&info) && (info.fdwFlags & SIPF_ON);
    }

    karvo_test::TempDevice device_;
    HWND main_ = nullptr;
    std::vector<BYTE> single_, twoWay_;
};

TEST_F(TextInputDialogTest, OffersTheRecentListNewestFirstAndHandsBackTheTypedText) {
    const RecentList recent{u"old", u"middle", u"new"};
    TextInputDialogSetup setup;
    setup.templateId = kTemplate;
    setup.titleId = kTitle;
    setup.comboId = kCombo;
    setup.helpAnchor = help_anchor::kCreateFolder;
    setup.recent = &recent;
    // The steps are queued before the dialog opens, since RunTextInputDialog returns only once the
    // dialog has ended.
    Then([this] {
        HWND d = FrontDialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(karvo_test::ComboItems(GetDlgItem(d, kCombo)),
                  (std::vector<std::u16string>{u"new", u"middle", u"old"}));
        EXPECT_EQ(TextOf(GetDlgItem(d, kCombo)), u"");
        EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageW(d, kTitle, WM_GETFONT, 0, 0)), BoldDialogFont());
        // The focus sends the typed text to the combo box. The panel is raised here by hand, so
        // finding it off afterwards shows that closing the dialog put it away.
        SetFocus(GetDlgItem(d, kCombo));
        SipShowIM(SIPF_ON);
        EXPECT_TRUE(InputPanelOn());
    });
    ThenType(u"Photos 2024");
    ThenTapItem(IDOK);
    const TextInputResult r = RunTextInputDialog(main_, setup);
    EXPECT_EQ(r.id, IDOK);
    EXPECT_EQ(r.text, u"Photos 2024");
    EXPECT_FALSE(InputPanelOn()) << "the input panel stayed up after Ok";
    EXPECT_EQ(FrontDialog(), nullptr);
}

TEST_F(TextInputDialogTest, CancelHandsBackNothingAndPutsThePanelAway) {
    const RecentList recent{u"*.txt"};
    TextInputDialogSetup setup;
    setup.templateId = kTemplate;
    setup.titleId = kTitle;
    setup.comboId = kCombo;
    setup.recent = &recent;
    // The box holds text when Cancel is tapped, so the empty result shows that the text was
    // dropped, not that there was none.
    setup.initialText = u"*.txt";
    Then([] {
        EXPECT_EQ(TextOf(GetDlgItem(FrontDialog(), kCombo)), u"*.txt");
        SipShowIM(SIPF_ON);
    });
    ThenTapItem(IDCANCEL);
    const TextInputResult r = RunTextInputDialog(main_, setup);
    EXPECT_EQ(r.id, IDCANCEL);
    EXPECT_EQ(r.text, u"");
    EXPECT_FALSE(InputPanelOn());
}

TEST_F(TextInputDialogTest, EachConfirmButtonEndsWithItsIdAndTheTextIsCutTo255) {
    const std::u16string longText(300, u'x');
    for (int button : {kCopy, kMove}) {
        SCOPED_TRACE(button);
        TextInputDialogSetup setup;
        setup.templateId = kTwoWayTemplate;
        setup.titleId = kTitle;
        setup.comboId = kCombo;
        setup.confirmIds = {kCopy, kMove};
        setup.initialText = longText;
        // Zero is neither button's id (1188 or 1189), so a callback that never ran fails the check
        // below.
        int confirmedWith = 0;
        std::u16string titleAtConfirm;
        setup.onConfirm = [&](HWND dialog, int id) {
            confirmedWith = id;
            titleAtConfirm = TextOf(GetDlgItem(dialog, kTitle));
        };
        ThenTapItem(button);
        const TextInputResult r = RunTextInputDialog(main_, setup);
        EXPECT_EQ(r.id, button);
        EXPECT_EQ(confirmedWith, button);
        EXPECT_EQ(titleAtConfirm, u"Create folder:") << "the dialog's controls were gone at confirm";
        // All 300 characters go in through the initial text; the first 255 come back and the last
        // 45 are dropped.
        EXPECT_EQ(r.text, longText.substr(0, 255));
    }
}

TEST_F(TextInputDialogTest, HelpOpensAtTheDialogsAnchorAndNoTopicMeansNoViewer) {
    for (std::u16string_view anchor : {help_anchor::kToolbar, std::u16string_view()}) {
        TextInputDialogSetup setup;
        setup.templateId = kTemplate;
        setup.titleId = kTitle;
        setup.comboId = kCombo;
        setup.helpAnchor = anchor;
        Then([] { SendMessageW(FrontDialog(), WM_HELP, 0, 0); });
        ThenTapItem(IDCANCEL);
        RunTextInputDialog(main_, setup);
        // Taking the requests must also empty the list: the second pass, without an anchor,
        // expects none although the first pass caused one.
        const auto requests = device::TakeLaunchRequests();
        if (anchor.empty()) {
            EXPECT_TRUE(requests.empty());
        } else {
            ASSERT_EQ(requests.size(), 1u);
            ASSERT_EQ(requests[0].args.size(), 1u);
            EXPECT_TRUE(requests[0].args[0].ends_with("/Program%20Files/Karvo/KRV.htm#Toolbar")) << requests[0].args[0];
        }
    }
}

TEST_F(TextInputDialogTest, DraggingTheBackgroundMovesTheDialog) {
    TextInputDialogSetup setup;
    setup.templateId = kTemplate;
    setup.titleId = kTitle;
    setup.comboId = kCombo;
    RECT before{}, after{};
    Then([&] {
        before = ScreenRectOf(FrontDialog());
        // This point lies left of the combo box and buttons, which start 4 units in, and below the
        // buttons, so the press lands on the background. The stylus is lifted where the last move
        // ended, which makes the expected shift exactly 7 right and 20 up.
        const POINT p{before.left + 2, before.bottom - 3};
        karvo_test::QueueDown(p);
        karvo_test::QueueMove({p.x + 7, p.y - 20});
        karvo_test::QueueUp({p.x + 7, p.y - 20});
    });
    // The position is read in a step of its own, because the queued stylus input has not yet been
    // handled when the step above returns.
    Then([&] { after = ScreenRectOf(FrontDialog()); });
    ThenTapItem(IDCANCEL);
    RunTextInputDialog(main_, setup);
    EXPECT_EQ(after.left, before.left + 7);
    EXPECT_EQ(after.top, before.top - 20);
}

}  // namespace
