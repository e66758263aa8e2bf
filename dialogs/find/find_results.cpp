#include "dialogs/find/find_results.h"

#include "base/device_queries.h"
#include "base/text_fitting.h"
#include "fileops/find/find_job.h"
#include "resources/find_templates.h"
#include "resources/program_resources.h"
#include "ui/dialog_frame.h"

#include <platform/api.h>

#include <memory>

namespace {

constexpr UINT_PTR kStepTimer = 1;
// A tick takes up to kStepsPerTick steps of the search, fewer when they
// have taken kTickSeconds of device time; the hits go into the list
// together, at most every kListIntervalMs of device time, and always at the
// end: each insertion repaints the list, and more than an eye sees costs
// the search its time.
constexpr int kStepsPerTick = 16;
constexpr double kTickSeconds = 0.02;
constexpr DWORD kListIntervalMs = 40;
constexpr double kNameFraction = 0.48;
constexpr double kPathFraction = 0.52;
// The list draws a label's text this far in from either edge of its cell,
// twice as far on a high-resolution screen.
constexpr int kLabelMargin = 3;

// The list's device context with its font selected, for measuring names.
struct ListDc {
    explicit ListDc(HWND window) : list(window), dc(GetDC(window)) {
        const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
        old = font ? SelectObject(dc, font) : nullptr;
    }
    ~ListDc() {
        if (old) SelectObject(dc, old);
        ReleaseDC(list, dc);
    }
    ListDc(const ListDc&) = delete;
    ListDc& operator=(const ListDc&) = delete;

    HWND list;
    HDC dc;
    HGDIOBJ old = nullptr;
};

class FindResultsWindow_c {
public:
    FindResultsWindow_c(const FindCriteria& criteria, const TargetSet& targets)
        : criteria_(criteria), targets_(targets) {}

    static INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    std::optional<FindNavigation> navigation;

private:
    void Open(HWND dialog);
    void Tick();
    // Adds the hits not yet listed; unless `now`, only once the interval
    // since the last addition has passed.
    void UpdateList(bool now);
    void SetColumnWidths() const;
    // Gives item `index` its name shortened in the middle to its label, as
    // drawn with the list's font on `dc`.
    void FitName(HDC dc, int index) const;
    void Finish(bool cancelled);
    void Navigate();
    void Close(int id);

    const FindCriteria& criteria_;
    const TargetSet& targets_;
    std::unique_ptr<FindJob> job_;
    HWND dialog_ = nullptr;
    HWND list_ = nullptr;
    HWND status_ = nullptr;
    DialogLayout_c layout_;
    size_t shown_ = 0;
    DWORD listedAt_ = 0;
    std::u16string statusShown_;
    bool finished_ = false;
};

void FindResultsWindow_c::Open(HWND dialog) {
    using namespace find_results;
    dialog_ = dialog;
    list_ = GetDlgItem(dialog, kList);
    status_ = GetDlgItem(dialog, kStatus);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT);
    const char16_t* titles[] = {u"Name", u"Path"};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<LPWSTR>(titles[i]);
        column.cx = ColumnWidth(i == 0 ? kNameFraction : kPathFraction);
        ListView_InsertColumn(list_, i, &column);
    }
    SHFILEINFOW info{};
    const auto images =
        reinterpret_cast<HIMAGELIST>(SHGetFileInfo(u"", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    ListView_SetImageList(list_, images, LVSIL_SMALL);
    SetUpFullScreenDialog(dialog, kMenuBarCancel, SHCMBF_HIDESIPBUTTON, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
    layout_.Init(dialog, list_);
    layout_.Anchor(status_);
    layout_.Place();
    job_ = std::make_unique<FindJob>(criteria_, targets_);
    statusShown_ = u"Searching...";
    SetWindowTextFitted(status_, statusShown_);
    listedAt_ = GetTickCount();
    SetTimer(dialog, kStepTimer, 0, nullptr);
}

void FindResultsWindow_c::SetColumnWidths() const {
    ListView_SetColumnWidth(list_, 0, ColumnWidth(kNameFraction));
    ListView_SetColumnWidth(list_, 1, ColumnWidth(kPathFraction));
    const int count = ListView_GetItemCount(list_);
    const ListDc dc(list_);
    for (int i = 0; i < count; ++i) FitName(dc.dc, i);
}

// A name too long for its column keeps its end and extension in view; the
// item keeps its index into the results, so Navigate still finds the name.
void FindResultsWindow_c::FitName(HDC dc, int index) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    RECT label{};
    if (!ListView_GetItem(list_, &item) || !ListView_GetItemRect(list_, index, &label, LVIR_LABEL)) return;
    const auto result = static_cast<size_t>(item.lParam);
    if (result >= job_->Results().size()) return;
    const std::u16string_view name = job_->Results()[result].data.cFileName;
    const int width = label.right - label.left - 2 * kLabelMargin * (IsHighResolution() ? 2 : 1);
    const std::u16string fitted = FitTextInMiddle(dc, name, width, true);
    ListView_SetItemText(list_, index, 0, const_cast<LPWSTR>(fitted.c_str()));
}

void FindResultsWindow_c::Tick() {
    if (finished_) return;
    const double start = SecondsNow();
    for (int steps = 0; steps < kStepsPerTick; ++steps) {
        if (!job_->Step()) {
            Finish(false);
            return;
        }
        if (SecondsNow() - start >= kTickSeconds) break;
    }
    UpdateList(false);
}

// Each new hit becomes an item with its icon and folder; the status line
// shows the newest hit's folder.
void FindResultsWindow_c::UpdateList(bool now) {
    const std::vector<FindResult>& results = job_->Results();
    if (shown_ == results.size()) return;
    if (!now && GetTickCount() - listedAt_ < kListIntervalMs) return;
    listedAt_ = GetTickCount();
    const ListDc dc(list_);
    for (; shown_ < results.size(); ++shown_) {
        const FindResult& r = results[shown_];
        // A file's icon follows from its name; a folder's (a card's among
        // them) from the folder as it is now.
        const bool folder = (r.data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        SHFILEINFOW info{};
        SHGetFileInfo(job_->FullPath(r).c_str(), folder ? 0 : r.data.dwFileAttributes, &info, sizeof info,
                      SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (folder ? 0 : SHGFI_USEFILEATTRIBUTES));
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = static_cast<int>(shown_);
        item.pszText = const_cast<LPWSTR>(r.data.cFileName);
        item.iImage = info.iIcon;
        item.lParam = static_cast<LPARAM>(shown_);
        const int index = ListView_InsertItem(list_, &item);
        FitName(dc.dc, index);
        const std::u16string path = job_->FolderPath(r);
        ListView_SetItemText(list_, index, 1, const_cast<LPWSTR>(path.c_str()));
    }
    if (finished_ || results.empty()) return;
    const std::u16string folder = job_->FolderPath(results.back());
    if (folder != statusShown_) {
        statusShown_ = folder;
        SetWindowTextFitted(status_, statusShown_);
    }
}

void FindResultsWindow_c::Finish(bool cancelled) {
    KillTimer(dialog_, kStepTimer);
    if (cancelled) job_->Abort();
    UpdateList(true);
    finished_ = true;
    if (HWND bar = SHFindMenuBar(dialog_)) DestroyWindow(bar);
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof mb;
    mb.hwndParent = dialog_;
    mb.nToolBarId = kMenuBarNavigateCancel;
    mb.dwFlags = SHCMBF_HIDESIPBUTTON;
    SHCreateMenuBar(&mb);
    char16_t text[128];
    const int found = static_cast<int>(job_->Results().size());
    int n =
        swprintf(text, cancelled ? u"Search cancelled. %d file(s) found" : u"Search finished. %d file(s) found", found);
    // Files that could not be read are passed over without a question, but
    // not silently.
    if (job_->Skipped() > 0 && n > 0)
        swprintf(text + n, sizeof text / sizeof text[0] - static_cast<size_t>(n), u", %u not readable",
                 job_->Skipped());
    statusShown_ = text;
    SetWindowTextFitted(status_, statusShown_);
}

void FindResultsWindow_c::Navigate() {
    const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    // Without a selected row nothing happens and the window stays open.
    if (selected < 0) return;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = selected;
    if (!ListView_GetItem(list_, &item)) return;
    const auto index = static_cast<size_t>(item.lParam);
    if (index >= job_->Results().size()) return;
    const FindResult& r = job_->Results()[index];
    // Must be filled before Close, because RunFindResults returns this member and ignores the
    // dialog's result code.
    navigation = FindNavigation{job_->FolderPath(r), r.data.cFileName};
    Close(kNavigateCommand);
}

void FindResultsWindow_c::Close(int id) {
    KillTimer(dialog_, kStepTimer);
    SipShowIM(SIPF_OFF);
    // Detaches the image list first, since it belongs to the system and a list view without the
    // shared-list style destroys its image lists along with itself.
    ListView_SetImageList(list_, nullptr, LVSIL_SMALL);
    EndDialog(dialog_, id);
}

INT_PTR FindResultsWindow_c::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<FindResultsWindow_c*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->Open(dialog);
        return TRUE;
    }
    auto* self = reinterpret_cast<FindResultsWindow_c*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Messages sent before WM_INITDIALOG find no pointer stored yet and get default handling.
    if (!self) return FALSE;
    switch (message) {
        case WM_TIMER:
            if (wParam == kStepTimer) self->Tick();
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDCANCEL:
                    // The first Cancel during a search only ends the search and keeps the hits on
                    // screen; the next one closes the window.
                    if (self->finished_) {
                        self->Close(IDCANCEL);
                    } else {
                        self->Finish(true);
                    }
                    return TRUE;
                case IDOK: self->Close(IDOK); return TRUE;
                case kNavigateCommand:
                    if (self->finished_) self->Navigate();
                    return TRUE;
                default: return FALSE;
            }
        case WM_HELP: OpenHelp(help_anchor::kFileSearch); return TRUE;
        case WM_SIZE:
            if (self->list_) self->layout_.Place();
            return FALSE;
        case WM_SETTINGCHANGE:
            // The columns are sized again only when the dialog was really refitted; other setting
            // changes pass through.
            if (FitDialogToInputPanel(dialog, message, wParam)) {
                self->layout_.Place();
                self->SetColumnWidths();
            }
            return FALSE;
        default: return FALSE;
    }
}

}  // namespace

std::optional<FindNavigation> RunFindResults(HWND owner, const FindCriteria& criteria, const TargetSet& targets) {
    FindResultsWindow_c window(criteria, targets);
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFindResultsDialog), owner, &FindResultsWindow_c::Proc,
                    reinterpret_cast<LPARAM>(&window));
    return window.navigation;
}
