/*
 * Exercises the small shared helpers: float tolerance and range checks, cleaning of file and field
 * names, log time stamps, a guarded base-10 logarithm, colour byte handling, timed message boxes
 * and a file-exists check. Each test calls one helper directly and compares its result with fixed
 * expectations. The message-box tests go through a scripted UI that must be the installed one when
 * they run, so a test that installs its own UI puts the shared one back before it ends.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Helpers.h"

namespace {

// The bounds are the centre minus and plus the tolerance, both inclusive: with 5 and 5 the values
// 0 and 10 pass, while 10.001 lies outside.
TEST(Helpers, InToleranceUsesUnroundedBounds) {
    EXPECT_TRUE(InTolerance(10, 5, 5));
    EXPECT_TRUE(InTolerance(0, 5, 5));
    EXPECT_FALSE(InTolerance(10.001f, 5, 5));
    // In float 0.1f + 0.2f rounds up to 0.3f; in double the bound stays below it.
    EXPECT_FALSE(InTolerance(0.3f, 0.1f, 0.2f));
}

// The two bounds may come in either order and both ends count as inside; NaN is outside, since
// every comparison with it is false.
TEST(Helpers, InRangeTakesBoundsInEitherOrder) {
    EXPECT_TRUE(InRange(2, 3, 1));
    EXPECT_TRUE(InRange(2, 1, 3));
    EXPECT_TRUE(InRange(1, 1, 1));
    EXPECT_TRUE(InRange(3, 3, 1));
    EXPECT_FALSE(InRange(3.5f, 3, 1));
    EXPECT_FALSE(InRange(std::numeric_limits<float>::quiet_NaN(), 0, 10));
}

// One input path, the position from which cleaning starts, and the expected text.
struct CleanCase {
    const char* text;
    int start;
    const char* result;
};

TEST(Helpers, ReplaceBadFileCharsTouchesTheNameOnly) {
    // Each of ? : * < > | that is cleaned becomes one '_', so the length never changes; a path
    // that ends in a separator, or is empty, has no name and comes back as given.
    const CleanCase cases[] = {
        {"C:\\data\\a b?.grd", 3, "C:\\data\\a b_.grd"},
        {"C:\\data\\a b?.grd", 1, "C_\\data\\a b_.grd"},
        {"/home/ann/x:y?.grd", 1, "/home/ann/x_y_.grd"},
        {"/home/ann:b/x*y.grd", 3, "/home/ann:b/x_y.grd"},  // the folder keeps its colon
        {"/data/survey<1>|2.csv", 1, "/data/survey_1__2.csv"},
        {"/data/a?b?", 9, "/data/a?b_"},  // positions before start stay
        {"name?.txt", 1, "name_.txt"},
        {"/data/", 1, "/data/"},
        {"", 1, ""},
    };
    for (const CleanCase& c : cases)
        EXPECT_EQ(ReplaceBadFileChars(c.text, c.start), c.result) << c.text << " from " << c.start;
}

// A name made from data must stay one name in its folder: no way up or down a folder, no
// line break or tab inside it, and no hidden file.
TEST(Helpers, CleanFileNamePartKeepsANameInItsFolder) {
    // Both slashes, each dot of a leading run, control bytes such as tab, line feed and DEL, and ?
    // * : become '_' one for one; a dot inside the name stays, so an extension survives.
    const std::pair<std::string, std::string> cases[] = {
        {"L100", "L100"},
        {"../x", "___x"},
        {"a/b", "a_b"},
        {"a\\b", "a_b"},
        {"..", "__"},
        {".hidden", "_hidden"},
        {"a.b", "a.b"},
        {"n\nl", "n_l"},
        {"tab\there", "tab_here"},
        {std::string("del\x7F", 4), "del_"},
        {"what?*:", "what___"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},  // letters beyond ASCII stay
        {"", ""},
    };
    for (const auto& [text, cleaned] : cases)
        EXPECT_EQ(CleanFileNamePart(text), cleaned) << text;
}

// In these cases only letters, digits, underscore and backslash pass unchanged; every other
// character becomes one '_', so "Depth (m)" keeps its nine characters.
TEST(Helpers, ReplaceBadNameChars) {
    EXPECT_EQ(ReplaceBadNameChars("Depth (m)"), "Depth__m_");
    EXPECT_EQ(ReplaceBadNameChars("a.b-c"), "a_b_c");
    EXPECT_EQ(ReplaceBadNameChars("Cu_ppm"), "Cu_ppm");
    EXPECT_EQ(ReplaceBadNameChars("x/y:z*!@#$%^&+"), "x_y_z_________");
    EXPECT_EQ(ReplaceBadNameChars("back\\slash"), "back\\slash");
}

TEST(Helpers, TimeStampLineFormat) {
    const std::string line = TimeStampLine("grid trimmed");
    // "yyyy-mm-dd hh:nn:ss," then three blanks and the message; checked field by field
    // (std::regex draws false may-be-uninitialised warnings from GCC 12 at -O1).
    const std::string stamp = "0000-00-00 00:00:00";
    // Asserted first, so the loop below never indexes past the end of a short line.
    ASSERT_EQ(line.size(), stamp.size() + std::string(",   grid trimmed\n").size()) << line;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        // A '0' in the template marks a digit position; the dashes, the blank and the colons must
        // match exactly.
        if (stamp[i] == '0')
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[i]))) << line;
        else
            EXPECT_EQ(line[i], stamp[i]) << line;
    }
    EXPECT_EQ(line.substr(stamp.size()), ",   grid trimmed\n");
    // stoi turns two characters into a number so each field can be range-checked; the loop above
    // has already required them to be digits.
    const auto field = [&line](std::size_t at) { return std::stoi(line.substr(at, 2)); };
    EXPECT_TRUE(field(5) >= 1 && field(5) <= 12) << line;  // month
    EXPECT_TRUE(field(8) >= 1 && field(8) <= 31) << line;  // day
    EXPECT_LE(field(11), 23) << line;                      // hour
    EXPECT_LE(field(14), 59) << line;                      // minute
    EXPECT_LE(field(17), 59) << line;                      // second
}

// Zero, negative and NaN inputs all give -4, yet 1e-6 still gives -6, so -4 is returned only when
// there is no logarithm and is not a lower clamp.
TEST(Helpers, SafeLog10) {
    EXPECT_EQ(SafeLog10(100), 2.0);
    EXPECT_EQ(SafeLog10(0), -4.0);
    EXPECT_EQ(SafeLog10(-5), -4.0);
    EXPECT_EQ(SafeLog10(std::nan("")), -4.0);
    EXPECT_EQ(SafeLog10(1e-6), -6.0);
}

TEST(Helpers, Colours) {
    // Colours are laid out 0x00BBGGRR, so yellow has red and green full; the cases agree with each
    // channel going to zero when light and to full when dark, giving blue alone for yellow.
    EXPECT_EQ(ContrastColour(0x00FFFFFF), 0x00000000u);
    EXPECT_EQ(ContrastColour(0x00000000), 0x00FFFFFFu);
    EXPECT_EQ(ContrastColour(0x0000FFFF), 0x00FF0000u);  // yellow -> blue
    // Red 221 and green 220 are light, blue 219 dark; the top byte goes.
    EXPECT_EQ(ContrastColour(0xFFDBDCDD), 0x00FF0000u);
    // Red and blue bytes trade places, green stays and the top byte is cleared: 0x12345678 gives
    // 0x00785634, and swapping twice returns any colour whose top byte is zero.
    EXPECT_EQ(SwapRedBlue(0x12345678), 0x00785634u);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x00ABCDEF)), 0x00ABCDEFu);
}

TEST(Helpers, ShowTimedMessageGoesThroughTheUi) {
    // The scripted UI answers this call with no button pressed, which ShowTimedMessage reports as
    // TimedMessageTimedOut; the log then shows the caption and the timeout passed on as text.
    TestUi().Expect(UiKind::TimedMessage, "Exception: disk gone",
                    UiAnswer::Button(MsgResult::None));
    EXPECT_EQ(ShowTimedMessage("Exception: disk gone", "Problem Reading File", 5000),
              TimedMessageTimedOut);
    const UiInteraction& shown = TestUi().Log().back();
    EXPECT_EQ(shown.caption, "Problem Reading File");
    EXPECT_EQ(shown.args, std::vector<std::string>{"5000"});

    // An Ok press comes back as 1, and an empty caption is accepted.
    TestUi().Expect(UiKind::TimedMessage, "Save Complete", UiAnswer::Button(MsgResult::Ok));
    EXPECT_EQ(ShowTimedMessage("Save Complete", "", 5000), 1);
}

// Records the buttons and icon the box was asked for.
class BoxRecorder : public ScriptedUi {
  public:
    // Keeps the last buttons and icon asked for and answers Yes whatever they are, so the mapping
    // of type flags can be read back.
    MsgResult TimedMessage(const std::string&, const std::string&, MsgButtons b, MsgIcon i,
                           int) override {
        buttons = b;
        icon = i;
        return MsgResult::Yes;
    }
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

TEST(Helpers, TimedMessageBoxTypeFlags) {
    BoxRecorder recorder;
    InstallUiServices(&recorder);
    // Type 0 asks for a plain Ok box with the Information icon, and the Yes answer comes back as
    // 6, the Windows IDYES value.
    EXPECT_EQ(TimedMessageBox(nullptr, "t", "c", 0, 0, 10), 6);
    EXPECT_EQ(recorder.buttons, MsgButtons::Ok);
    EXPECT_EQ(recorder.icon, MsgIcon::Information);
    TimedMessageBox(nullptr, "t", "c", 0x34, 0, 10);  // MB_YESNO | MB_ICONWARNING
    EXPECT_EQ(recorder.buttons, MsgButtons::YesNo);
    EXPECT_EQ(recorder.icon, MsgIcon::Warning);
    // Puts the shared scripted UI back, because the recorder ends with this test and later tests
    // script their answers through TestUi.
    InstallUiServices(&TestUi());
}

// Only a file that exists counts: a missing name, the test folder itself and an empty path all
// give false.
TEST(Helpers, FileExistsAnsi) {
    EXPECT_TRUE(FileExistsAnsi(WriteTestFile("here.txt", "x")));
    EXPECT_FALSE(FileExistsAnsi(TestFolder() + "missing.txt"));
    EXPECT_FALSE(FileExistsAnsi(TestFolder()));
    EXPECT_FALSE(FileExistsAnsi(""));
}

}  // namespace
