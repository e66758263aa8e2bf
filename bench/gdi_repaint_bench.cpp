// A full repaint of a 240 x 320 screen holding 30 lines of text: the
// background filled, then each line drawn as a pane draws a file name.
#include <platform/gdi.h>

#include "gdi/surface.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Thirty names of equal length that differ only in their two digits, Report_00 to Report_29, so
// every line costs about the same to draw.
std::vector<std::u16string> Lines() {
    std::vector<std::u16string> lines;
    for (int i = 0; i < 30; ++i) {
        std::u16string s = u"Report_";
        s += static_cast<char16_t>(u'0' + i / 10);
        s += static_cast<char16_t>(u'0' + i % 10);
        s += u" quarterly figures.xls";
        lines.push_back(s);
    }
    return lines;
}

void Repaint(benchmark::State& state, BYTE quality, LONG height) {
    gdi::ResizeScreen(240, 320);
    const HDC dc = gdi::CreateScreenDC(POINT{0, 0}, {RECT{0, 0, 240, 320}});
    LOGFONTW lf{};
    // A negative height asks for that character height, a positive one for the height of the whole
    // cell including internal leading.
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfQuality = quality;
    // Copies at most LF_FACESIZE - 1 units into the zeroed structure, so the name stays
    // terminated.
    std::u16string(u"Tahoma").copy(lf.lfFaceName, LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&lf);
    const HGDIOBJ old_font = SelectObject(dc, font);
    const HBRUSH back = CreateSolidBrush(RGB(255, 255, 240));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 64));
    const std::vector<std::u16string> lines = Lines();
    const RECT screen{0, 0, 240, 320};
    auto frame = [&] {
        FillRect(dc, &screen, back);
        for (int i = 0; i < 30; ++i) {
            // Rows are 10 pixels high from y = 1; the last one spans 291 to 301, inside the
            // 320-pixel screen.
            RECT row{1, 1 + i * 10, 238, 1 + i * 10 + 10};
            DrawTextW(dc, lines[i].c_str(), static_cast<int>(lines[i].size()), &row,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        return gdi::TakeScreenDamage();
    };
    frame();  // fills the glyph cache
    for (auto _ : state) {
        RECT damage = frame();
        benchmark::DoNotOptimize(damage);
    }
    // An item is one line of text, so the reported rate is lines per second.
    state.SetItemsProcessed(state.iterations() * 30);
    // The font has to leave the DC before it is deleted. The brush was only passed to FillRect,
    // never selected.
    SelectObject(dc, old_font);
    DeleteObject(font);
    DeleteObject(back);
    DeleteDC(dc);
}

void BM_RepaintGrey(benchmark::State& state) { Repaint(state, DEFAULT_QUALITY, -11); }
void BM_RepaintClearType(benchmark::State& state) { Repaint(state, CLEARTYPE_QUALITY, -11); }
void BM_RepaintGreyLarge(benchmark::State& state) { Repaint(state, DEFAULT_QUALITY, 13); }

}  // namespace

BENCHMARK(BM_RepaintGrey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintClearType)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintGreyLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
