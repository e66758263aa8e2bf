// Help: the viewer opens the program folder's help file at each section, a
// missing help file is not reported, and the help file of a new device has
// every section the program links to.
#include "dialog_fixture.h"
#include "help_fixture.h"

#include "device/launcher.h"
#include "ui/dialog_frame.h"

#include <set>
#include <string>
#include <vector>

namespace {

using OpenHelpTest = DialogTest;

// Lead and continuation bytes in order, no overlong two-byte forms.
bool ValidUtf8(std::string_view s) {
    // The loop has no step of its own: i moves by the length of each character, so it always
    // stands on a byte that should be a lead byte.
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Stays 0 for a byte that cannot start a character, such as a continuation byte (0x80 to
        // 0xBF) or anything above 0xF4.
        size_t len = 0;
        if (b < 0x80) {
            len = 1;
        } else if (b >= 0xC2 && b < 0xE0) {
            len = 2;
        } else if (b >= 0xE0 && b < 0xF0) {
            len = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
        }
        // The length is checked before the continuation bytes are read, so a character cut off at
        // the end is refused without reading past the text.
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            // Continuation bytes have the top bits 10. For C3 A9 the lead gives a length of 2, and
            // A9 & C0 is 80, so the pair is accepted.
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

// Every value of `prefix` + value + '"' in the text, in order.
std::vector<std::string> Values(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        const size_t start = at + prefix.size();
        const size_t end = text.find('"', start);
        // A value without its closing quote ends the search; the values found so far are kept.
        if (end == std::string::npos) break;
        out.push_back(text.substr(start, end - start));
    }
    return out;
}

// Shared by two tests: the viewer must open at each of these sections, and the shipped help file
// must contain each of them.
const std::u16string_view kAnchors[] = {
    help_anchor::kMainContents, help_anchor::kOptions, help_anchor::kCopyMove,
    help_anchor::kDelete,       help_anchor::kProps,   help_anchor::kCreateFolder,
    help_anchor::kFileSearch,   help_anchor::kToolbar, help_anchor::kBookmarks,
};

TEST_F(OpenHelpTest, OpensTheProgramsHelpFileAtEachSection) {
    // The variable does not hide the namespace of the same name: the lookup of a name before ::
    // ignores variables, so device::TakeLaunchRequests still compiles.
    karvo_test::TempDevice device;
    InstallHelpFile(device);
    // The folder on disk has a plain space; the address handed to the viewer carries it as %20.
    const std::string file = "file://" + device.HostPath("Program%20Files/Karvo/KRV.htm");
    for (std::u16string_view anchor : kAnchors) {
        OpenHelp(anchor);
        // Taking the requests also empties the list, so each round sees only its own.
        const auto requests = device::TakeLaunchRequests();
        ASSERT_EQ(requests.size(), 1u);
        ASSERT_EQ(requests[0].args.size(), 1u);
        EXPECT_EQ(requests[0].args[0], file + "#" + karvo_test::Utf8(anchor));
    }
}

TEST_F(OpenHelpTest, MissingHelpFileOpensNothingAndSaysNothing) {
    karvo_test::TempDevice device;
    // The program's path is set but InstallHelpFile is not called, so the file OpenHelp looks for
    // is missing.
    platform::SetModuleFileName(u"\\Program Files\\Karvo\\Karvo.exe");
    OpenHelp(help_anchor::kDelete);
    EXPECT_TRUE(device::TakeLaunchRequests().empty());
    EXPECT_EQ(FrontDialog(), nullptr);
}

// A plain TEST, since it only reads the help file from the source tree and needs no window system.
TEST(HelpFile, HasEverySectionAndEveryLinkLeadsToOne) {
    const std::string text = HelpFileText();
    ASSERT_FALSE(text.empty()) << "data/program/KRV.htm is missing";
    // Valid UTF-8 throughout.
    EXPECT_TRUE(ValidUtf8(text));
    EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);

    std::set<std::string> ids;
    // The leading space keeps attributes that merely end in id, such as data-id, from matching.
    for (const std::string& id : Values(text, " id=\"")) {
        // insert reports false for an id already present, and a link to a doubled id would be
        // ambiguous.
        EXPECT_TRUE(ids.insert(id).second) << "section twice: " << id;
    }
    for (std::u16string_view anchor : kAnchors) {
        EXPECT_TRUE(ids.count(karvo_test::Utf8(anchor))) << "no section " << karvo_test::Utf8(anchor);
    }
    const std::vector<std::string> links = Values(text, "href=\"#");
    for (const std::string& target : links) {
        EXPECT_TRUE(ids.count(target)) << "link to a missing section: " << target;
    }
    // Without a lower bound, a file with no links at all would pass the loop above unchecked.
    EXPECT_GE(links.size(), 8u) << "the contents do not link the sections";
}

}  // namespace
