// Error texts and the last error.
#include <platform/kernel.h>
#include <platform/wide.h>

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Checks the message texts for error codes, the two ways asking for one can fail, who frees an
// allocated text, and that the last error is kept per thread.
TEST(ErrorText, EveryFileErrorHasAnEnglishTextEndingInALineFeed) {
    const DWORD codes[] = {2,  3,   4,   5,   87,  8,   19, 21, 26, 27, 29, 30,
                           31, 108, 123, 183, 112, 145, 32, 33, 6,  17, 18, 80};
    for (const DWORD code : codes) {
        WCHAR buffer[256] = {};
        const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                       buffer, 256, nullptr);
        ASSERT_GT(n, 1u) << code;
        // The returned length leaves out the terminating zero.
        EXPECT_EQ(n, wcslen(buffer));
        EXPECT_EQ(buffer[n - 1], u'\n') << code;
        // Exactly one line feed ends the text. The length was asserted to be above 1, so this
        // index is valid.
        EXPECT_NE(buffer[n - 2], u'\n') << code;
    }
    WCHAR buffer[256];
    // 30 characters of text plus the line feed.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 2, 0, buffer, 256, nullptr), 31u);
    EXPECT_EQ(std::u16string(buffer), u"There is no file of that name.\n");
}

TEST(ErrorText, UnknownCodesAndSmallBuffersFail) {
    WCHAR buffer[8];
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 424242, 0, buffer, 8, nullptr), 0u);
    // Code 5 has a text, but 8 units can't hold it: the call fails instead of cutting the text
    // short.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 0, buffer, 8, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(ErrorText, AllocatedBufferIsFreedWithLocalFree) {
    LPWSTR text = nullptr;
    // With this flag the buffer argument is really the address of a pointer that receives the new
    // buffer, hence the cast. The caller owns the result.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                                   ERROR_ACCESS_DENIED, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text, n), u"You have no permission for this, or the file is read-only.\n");
    EXPECT_EQ(LocalFree(text), nullptr);
}

TEST(LastError, BelongsToTheThread) {
    SetLastError(ERROR_DISK_FULL);
    DWORD other = 1;
    // The thread is joined before its result is read. The start value 1 shows that the 0 really
    // came from the thread.
    std::thread([&] { other = GetLastError(); }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
}

}  // namespace
