// The reference-image check the screen tests share: what passes, what
// fails, and the pictures a failure leaves beside the test program. One
// test, as the failure pictures of one reference share their file names.
#include "support/reference_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using karvo_test::Image;
using karvo_test::MatchesReference;

constexpr const char* kName = "reference_check_sample";

// The picture tests/golden/reference_check_sample.png holds: a 12 x 8
// gradient with a dark frame.
Image Sample() {
    Image image(12, 8);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool frame = x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1;
            image.At(x, y) = frame
                                 ? 0x202020u
                                 : (static_cast<uint32_t>(x * 20) << 16) | (static_cast<uint32_t>(y * 30) << 8) | 0x80u;
        }
    return image;
}

std::filesystem::path Failure(const char* kind) { return karvo_test::FailureFolder() / (std::string(kName) + kind); }

TEST(ReferenceImageTest, ExactOrTolerantAndAFailureLeavesTheActualAndTheDifference) {
    const Image sample = Sample();
    if (karvo_test::UpdatingReferences()) {
        // Remade with the others; the checks below differ on purpose.
        EXPECT_TRUE(MatchesReference(sample, kName));
        GTEST_SKIP() << "the references are being remade";
    }
    EXPECT_TRUE(MatchesReference(sample, kName));

    // One channel of one pixel three steps off.
    Image changed = sample;
    changed.At(7, 5) -= 3;
    const auto exact = MatchesReference(changed, kName);
    ASSERT_FALSE(exact);
    const std::string message = exact.message();
    EXPECT_NE(message.find("1 pixels differ by more than 0, first at (7, 5)"), std::string::npos) << message;
    EXPECT_FALSE(MatchesReference(changed, kName, 2));
    EXPECT_TRUE(MatchesReference(changed, kName, 3));

    // The failure named both pictures and wrote them.
    ASSERT_FALSE(MatchesReference(changed, kName));
    EXPECT_NE(message.find(Failure(".actual.png").string()), std::string::npos) << message;
    EXPECT_NE(message.find(Failure(".diff.png").string()), std::string::npos) << message;
    Image actual, diff;
    ASSERT_TRUE(karvo_test::ReadPng(Failure(".actual.png"), actual));
    ASSERT_TRUE(karvo_test::ReadPng(Failure(".diff.png"), diff));
    EXPECT_EQ(actual.pixels, changed.pixels);
    ASSERT_EQ(diff.width, sample.width);
    ASSERT_EQ(diff.height, sample.height);
    for (int y = 0; y < diff.height; ++y)
        for (int x = 0; x < diff.width; ++x)
            EXPECT_EQ(diff.At(x, y) == 0xFF0000u, x == 7 && y == 5) << x << "," << y << ": only that pixel is red";
    // A later pass clears what the failure left.
    EXPECT_TRUE(MatchesReference(sample, kName));
    EXPECT_FALSE(std::filesystem::exists(Failure(".actual.png")));
    EXPECT_FALSE(std::filesystem::exists(Failure(".diff.png")));

    // Another size fails whatever the tolerance.
    const auto size = MatchesReference(Image(12, 7), kName, 255);
    EXPECT_FALSE(size);
    EXPECT_NE(std::string(size.message()).find("size 12x7, reference 12x8"), std::string::npos) << size.message();
    EXPECT_TRUE(MatchesReference(sample, kName));

    // A missing reference fails and is not made.
    const auto missing = MatchesReference(sample, "no_such_reference");
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("KARVO_UPDATE_GOLDEN=1"), std::string::npos) << missing.message();
    EXPECT_FALSE(std::filesystem::exists(karvo_test::ReferencePath("no_such_reference")));
    std::filesystem::remove(karvo_test::FailureFolder() / "no_such_reference.actual.png");
}

}  // namespace
