// The user's own files as cards: the home folder as "Home", the media under
// the media roots under their labels, coming and going with the mount
// table; names the device cannot hold, or that are taken, get a free one.
#include "host/host_cards.h"

#include "support/temp_device.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace karvo_test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::u16string>;
using host::FreeCardName;
using host::HostCards_c;
using host::MountPoints;

// The names come back in the order the device lists its cards, and the tests compare that order
// too. With no card to find, the search gives no handle, so the empty list is returned and there
// is nothing to close.
Names CardNames() {
    Names names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFlashCard(&data);
    if (search == INVALID_HANDLE_VALUE) return names;
    // The first call has already filled data with the first card, so it is stored before
    // FindNextFlashCard overwrites it.
    do names.push_back(data.cFileName);
    while (FindNextFlashCard(search, &data));
    FindClose(search);
    return names;
}

class HostCardsTest : public ::testing::Test {
protected:
    // The device starts with a card of its own called "Card", so that name is taken in every test
    // here. The notice is set in the body, after the device is built, so notices begins empty.
    HostCardsTest() : device(u"Card") {
        platform::SetCardNotice([this](std::u16string_view name, bool inserted) {
            notices.push_back((inserted ? u"+" : u"-") + std::u16string(name));
        });
    }
    // The notice holds this fixture's pointer and writes to notices, so it is withdrawn before the
    // members go.
    ~HostCardsTest() override {
        platform::SetCardNotice(nullptr);
        RemoveHostTree(base);
    }
    // Writes a stand-in mount table whole, as a new file, as the kernel's
    // own would change.
    void WriteTable(const std::vector<std::string>& points) const {
        // The table is written beside the real one and renamed over it, so a reader finds either
        // the old table or the new one, not half of one.
        const std::string fresh = table + ".new";
        std::ofstream out(fresh);
        out << "proc /proc proc rw 0 0\n";
        for (std::string p : points) {
            // Spaces separate the table's fields, so one inside a path is written as an octal
            // escape: "My Disk" becomes "My\040Disk". The escape holds no space, so searching on
            // from the same position ends.
            for (size_t at = p.find(' '); at != std::string::npos; at = p.find(' ', at)) p.replace(at, 1, "\\040");
            out << "/dev/sdz1 " << p << " vfat rw,nosuid 0 0\n";
        }
        // Closing writes out what is still buffered; the rename must not put a short file in
        // place.
        out.close();
        fs::rename(fresh, table);
    }
    // This only makes the folder. It counts as mounted once WriteTable lists it.
    std::string Medium(const std::string& label) const {
        const std::string dir = media + "/" + label;
        fs::create_directories(dir);
        return dir;
    }

    TempDevice device;
    // Members are initialized in the order they are declared, so base has to stay above media and
    // table, which are built from it.
    std::string base = MakeHostTempDir("karvo-host-cards");
    std::string media = base + "/media/someone";
    std::string table = base + "/mounts";
    std::vector<std::u16string> notices;
};

TEST_F(HostCardsTest, FreeNamesFollowTheHandheld) {
    struct Case {
        const char16_t* wanted;
        const char16_t* name;
    } cases[] = {
        {u"USB", u"USB"},
        {u"Card", u"Card2"},
        {u"CARD", u"CARD2"},
        {u"a:b", u"Storage Card"},
        {u"Program Files", u"Storage Card"},
        {u"", u"Storage Card"},
    };
    // A taken name gets a number, whatever its case, and keeps the spelling asked for: "CARD"
    // gives "CARD2". One that cannot be used at all falls back to "Storage Card".
    for (const Case& c : cases) EXPECT_EQ(FreeCardName(c.wanted), c.name) << Utf8(c.wanted);
    // Now the first choices are taken as well, so counting goes on: "Card" passes "Card2" and gets
    // "Card3", and the fallback becomes "Storage Card2".
    ASSERT_TRUE(platform::InsertCard(u"Card2", device.Root()));
    ASSERT_TRUE(platform::InsertCard(u"Storage Card", device.Root()));
    EXPECT_EQ(FreeCardName(u"Card"), u"Card3");
    EXPECT_EQ(FreeCardName(u"x|y"), u"Storage Card2");
}

TEST_F(HostCardsTest, MountPointsAreReadWithTheirEscapes) {
    // The escapes are octal: 040 is a space, 134 a backslash and 011 a tab. The line "broken" has
    // no mount point and is skipped, and the last line counts without a newline.
    EXPECT_EQ(MountPoints("/dev/sdb1 /media/u/My\\040Disk vfat rw 0 0\n"
                          "tmpfs /run/media/u/a\\134b tmpfs rw 0 0\nbroken\n"
                          "/dev/sdc1 /media/u/Tab\\011bed ext4 rw 0 0"),
              (std::vector<std::string>{"/media/u/My Disk", "/run/media/u/a\\b", "/media/u/Tab\tbed"}));
}

TEST_F(HostCardsTest, HomeAndMediaComeAndGoWithTheMountTable) {
    const std::string home = base + "/home";
    fs::create_directories(home);
    const std::string photos = Medium("PHOTOS");
    const std::string card = Medium("Card");
    const std::string bad = Medium("Bad:Name");
    const std::string spaced = Medium("My Disk");
    fs::create_directories(base + "/elsewhere/X");
    // Two of these must give no card: the folder outside the media roots, and the media root
    // itself.
    WriteTable({photos, card, base + "/elsewhere/X", media, bad});
    HostCards_c cards({home, {media, base + "/run/media/someone"}, table});
    std::string error;
    ASSERT_TRUE(cards.Start(error)) << error;
    // The device's own "Card" is listed but not announced, since it was there before. The medium
    // labelled "Card" therefore becomes "Card2".
    EXPECT_EQ(CardNames(), (Names{u"Card", u"Home", u"PHOTOS", u"Card2", u"Storage Card"}));
    EXPECT_EQ(notices, (Names{u"+Home", u"+PHOTOS", u"+Card2", u"+Storage Card"}));

    // Unchanged: nothing happens.
    notices.clear();
    cards.Check();
    EXPECT_TRUE(notices.empty());

    // PHOTOS unmounted, "My Disk" mounted.
    WriteTable({card, bad, spaced});
    // Media that stay mounted keep their card names and places; the new one goes to the end.
    cards.Check();
    EXPECT_EQ(CardNames(), (Names{u"Card", u"Home", u"Card2", u"Storage Card", u"My Disk"}));
    EXPECT_EQ(notices, (Names{u"-PHOTOS", u"+My Disk"}));
    // Home is not counted among the media, so four cards besides the device's own make three here.
    ASSERT_EQ(cards.Media().size(), 3u);
    EXPECT_EQ(cards.Media()[0].card, u"Card2");

    // The home folder as a card is the folder itself.
    std::ofstream(home + "/note.txt") << "hi";
    EXPECT_NE(GetFileAttributesW(u"\\Home\\note.txt"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(HostCardsTest, AHomeThatIsNoFolderIsAnError) {
    HostCards_c cards({base + "/missing", {}, table});
    std::string error;
    EXPECT_FALSE(cards.Start(error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

// A real medium: a tmpfs mounted and unmounted in a mount namespace of the
// test's own, followed through the kernel's mount table.
TEST_F(HostCardsTest, ATmpfsMountedAndUnmountedIsACardWithItsLabel) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting needs root; the stand-in table covers the rest";
    // Making the whole tree private keeps the mounts below from spreading to the host's namespace.
    // It is tried only once the test has a namespace of its own.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace here";
    const std::string point = Medium("KARVO TEST");
    ASSERT_EQ(mount("tmpfs", point.c_str(), "tmpfs", 0, "size=1m"), 0);
    // The home path is left empty, and no "Home" card appears.
    HostCards_c cards({{}, {media}, "/proc/self/mounts"});
    std::string error;
    ASSERT_TRUE(cards.Start(error)) << error;
    EXPECT_EQ(CardNames(), (Names{u"Card", u"KARVO TEST"}));
    HANDLE file = CreateFileW(u"\\KARVO TEST\\on-the-card.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(fs::exists(point + "/on-the-card.txt"));
    ULARGE_INTEGER total{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"\\KARVO TEST", nullptr, &total, nullptr));
    EXPECT_EQ(total.QuadPart, 1024u * 1024u) << "the medium's own size";

    notices.clear();
    // MNT_DETACH takes the medium out of the tree at once, even if something on it is still in
    // use.
    ASSERT_EQ(umount2(point.c_str(), MNT_DETACH), 0);
    cards.Check();
    EXPECT_EQ(CardNames(), (Names{u"Card"}));
    EXPECT_EQ(notices, (Names{u"-KARVO TEST"}));
}

}  // namespace
}  // namespace karvo_test
