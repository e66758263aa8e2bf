// What the engine tick benchmarks share: a control that answers every
// question with Cancel and never asks to stop, and millisecond arithmetic.
#pragma once

#include "fileops/operation_control.h"
#include "fileops/operation_errors.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace tick_bench {

using Clock = std::chrono::steady_clock;

class NoQuestions : public OperationControl_c {
public:
    int Ask(DWORD, bool, std::u16string_view, std::u16string_view) override { return kAnswerCancel; }
    void Tell(std::u16string_view, std::u16string_view) override {}
    bool CancelRequested() override { return false; }
};

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace tick_bench
