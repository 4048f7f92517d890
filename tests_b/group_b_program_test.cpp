/*
 * Runs the group-B program on raw state files in a temporary directory and checks the bytes left
 * behind, the program started next and the test that was chosen. The fixtures come in pairs: the
 * `_in` builders give a file as another program may leave it, the `_back` forms give the same
 * numbers after a round trip. Most cases put StandIn in place of the test table, so a score can be
 * dictated and the requested test number and context inspected. One case uses the real table with
 * scripted draws and keys, and NoWritesTo sits below the file layer to make a save fail.
 */
#include "tests_b/group_b_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using namespace zb::test;

// Passing each field as its own literal keeps its width visible. Trailing blanks count: a field
// one byte short would shift every field after it and change what the offsets in the tests below
// point at.
std::string join(std::initializer_list<std::string_view> fields) {
    std::string out;
    for (auto f : fields) out += f;
    return out;
}

// A rally as the rally program could leave it, numbers in the forms the
// set-up writes ("2" without a sign place) beside plain number text.
const std::string kVelixe = join({"3  ", "3  ", "1  ", "2  ", "3 ", "9  ", "12  ", "7   ", "0   ", "1 ", "2 "});
// Same 33 bytes in plain number form: a sign place, the digits, then blanks up to the old width,
// so "3  " becomes " 3 " and "12  " becomes " 12 ". The widths are 3, 3, 3, 3, 2, 3, 4, 4, 4, 2,
// 2, which puts the player on turn at byte 12, the pending test at 14, asked_total at 17 and
// stage_number at 31.
const std::string kVelixeBack =
    join({" 3 ", " 3 ", " 1 ", " 2 ", " 3", " 9 ", " 12 ", " 7  ", " 0  ", " 1", " 2"});

// One player takes 45 bytes: 7 for the name, 3 for the level, 7 for the points, then 28 bytes of
// fixed numbers. The arguments must arrive already padded to their widths, as nothing here pads or
// checks them.
std::string player_in(std::string_view name, std::string_view level, std::string_view points) {
    return join({name, level, points, "23 ", "1 ", "1 ", "100 ", "3   ", "4   ", "0 ", "150    "});
}
std::string player_back(std::string_view name, std::string_view level, std::string_view points) {
    return join({name, level, points, " 23", " 1", " 1", " 100", " 3  ", " 4  ", " 0", " 150   "});
}

// Mixes both number forms on purpose: BERND already has the sign place, the others do not. COMPU 6
// has a negative value, whose minus takes the sign place, so "-40    " is the same in both forms.
std::string players_in() {
    return player_in("ANNA   ", "1  ", "2000   ") + player_in("BERND  ", " 2 ", " 1500  ") +
           player_in("CARLA  ", "3  ", "800    ") + player_in("COMPU 4", "1  ", "2000   ") +
           player_in("COMPU 5", "2  ", "2000   ") + player_in("COMPU 6", "3  ", "-40    ");
}

// Four numbers of 5 bytes each. The last two, 4 and 50, are the ones that reach the test as
// block_count and person_count.
const std::string kCounts = "  900  300    4   50";

// Stands in for the test table: records what it was asked to play.
struct StandIn {
    explicit StandIn(int s) : score(s) {}
    int score = 0;
    int calls = 0;
    int number = 0;
    GroupBContext ctx;
    // The returned function holds a pointer to this object, so the StandIn must stay alive and in
    // place until the run has ended. Counting the calls also lets a test prove that nothing was
    // played.
    GroupBPlayer player() {
        return [this](Console&, const GroupBContext& c, int n) {
            ++calls;
            number = n;
            ctx = c;
            return score;
        };
    }
};

// run_group_b never returns, so the harness's run is what hands its ending back as a ProgramExit
// that the tests can compare.
ProgramExit run(GameHarness& h, GroupBMode mode, const DataDir& dir, StandIn& stand_in) {
    return h.run([&] { run_group_b(h.console, mode, dir, stand_in.player()); });
}

TEST(GroupBProgram, RallyAddsTheScoreToThePlayerOnTurnAndRewritesOnlyNumberForms) {
    TempDir dir;
    dir.write("DATEN.DAT", kCounts);
    dir.write("VELIXE.DAT", kVelixe);
    dir.write("SPIELER.DAT", players_in());
    dir.write("SONDER.DAT", " LABYRINTH       9 ");
    GameHarness h;
    StandIn labyrinth(-100);
    const ProgramExit exit = run(h, GroupBMode::kRally, dir.data(), labyrinth);
    EXPECT_EQ(exit.kind, ProgramExit::kStart);
    EXPECT_EQ(exit.program, "KWELMO2.QBC");
    EXPECT_EQ(labyrinth.calls, 1);
    EXPECT_EQ(labyrinth.number, 9);
    EXPECT_EQ(labyrinth.ctx.difficulty, 3);  // CARLA, player 3
    EXPECT_EQ(labyrinth.ctx.block_count, 4);
    EXPECT_EQ(labyrinth.ctx.person_count, 50);
    EXPECT_EQ(labyrinth.ctx.mode, GroupBMode::kRally);
    EXPECT_EQ(dir.read("VELIXE.DAT"), kVelixeBack);
    // Only CARLA's points change, 800 - 100 = 700, because byte 12 of the rally record names
    // player 3. The other five players differ from the input in number form alone.
    EXPECT_EQ(dir.read("SPIELER.DAT"),
              player_back("ANNA   ", " 1 ", " 2000  ") + player_back("BERND  ", " 2 ", " 1500  ") +
                  player_back("CARLA  ", " 3 ", " 700   ") + player_back("COMPU 4", " 1 ", " 2000  ") +
                  player_back("COMPU 5", " 2 ", " 2000  ") + player_back("COMPU 6", " 3 ", "-40    "));
    EXPECT_EQ(dir.read("SONDER.DAT"), " LABYRINTH       9 ");
    EXPECT_EQ(dir.read("DATEN.DAT"), kCounts);
}

// The solo record is 21 bytes: 2, 7 for the name, 3 for the difficulty at byte 9, 6 for the total
// at byte 12 and 3 for the task number at byte 18.
std::string solo_in(std::string_view total, std::string_view task) {
    return join({"S ", "MAX    ", "2  ", total, task});
}
// Fifteen tasks of 7 bytes, 5 for the points and 2 for the done flag. Task 10 starts with 300
// points, so replacing them can be told apart from adding to them.
std::string tasks_in() {
    std::string out;
    for (int k = 1; k <= 15; ++k) out += k == 10 ? "300  1 " : (k < 4 ? "100  1 " : "0    0 ");
    return out;
}

// A width-4 field holding "999 " has room to go back as " 999", but "9999" plus a sign place would
// need 5 bytes. Each row pairs such a full field with its file offset, some with a neighbour that
// just fits. None of these fields is booked to: the score is 0 and goes to player 3 or task 10.
TEST(GroupBProgram, ANumberThatFillsItsFieldGoesBackAsRead) {
    struct Case {
        const char* what;
        GroupBMode mode;
        const char* file;
        std::size_t at;  // the field's first byte in the file
        std::string in, back;
    };
    const Case cases[] = {
        {"asked_total 9999", GroupBMode::kRally, "VELIXE.DAT", 17, "9999", "9999"},
        {"asked_total 999", GroupBMode::kRally, "VELIXE.DAT", 17, "999 ", " 999"},
        {"stage_number 10", GroupBMode::kRally, "VELIXE.DAT", 31, "10", "10"},
        {"stage_number 9", GroupBMode::kRally, "VELIXE.DAT", 31, "9 ", " 9"},
        {"total of player 1", GroupBMode::kRally, "SPIELER.DAT", 38, "1234567", "1234567"},
        {"answered of player 6", GroupBMode::kRally, "SPIELER.DAT", 5 * 45 + 32, "1000", "1000"},
        {"points of task 2", GroupBMode::kSolo, "SOLO1.DAT", 7, "12345", "12345"},
        {"points of task 2 just inside", GroupBMode::kSolo, "SOLO1.DAT", 7, "1234 ", " 1234"},
        {"done flag of task 15", GroupBMode::kSolo, "SOLO1.DAT", 14 * 7 + 5, "10", "10"},
    };
    for (const Case& k : cases) {
        // All four state files are written for either mode, so one loop body serves both and only
        // the patched file differs from row to row.
        TempDir dir;
        dir.write("VELIXE.DAT", kVelixe);
        dir.write("SPIELER.DAT", players_in());
        dir.write("SOLO.DAT", solo_in("0     ", "10 "));
        dir.write("SOLO1.DAT", tasks_in());
        std::string bytes = dir.read(k.file);
        bytes.replace(k.at, k.in.size(), k.in);
        dir.write(k.file, bytes);
        GameHarness h;
        StandIn t(0);
        EXPECT_EQ(run(h, k.mode, dir.data(), t).kind, ProgramExit::kStart) << k.what;
        EXPECT_EQ(dir.read(k.file).substr(k.at, k.back.size()), k.back) << k.what;
    }
}

TEST(GroupBProgram, SoloAddsToTheTotalReplacesTheTaskPointsAndKeepsTheTaskNumber) {
    TempDir dir;
    dir.write("DATEN.DAT", kCounts);
    dir.write("SOLO.DAT", solo_in("600   ", "10 "));
    dir.write("SOLO1.DAT", tasks_in());
    GameHarness h;
    StandIn first(1500);
    const ProgramExit exit = run(h, GroupBMode::kSolo, dir.data(), first);
    EXPECT_EQ(exit.program, "KWELMO4.QBC");
    EXPECT_EQ(first.number, 9);  // task 10 is test 9
    EXPECT_EQ(first.ctx.difficulty, 2);
    EXPECT_EQ(first.ctx.mode, GroupBMode::kSolo);
    // The total grows from 600 by 1500 to 2100. The task number is expected back as "10 ", exactly
    // as read, unlike the difficulty and total beside it, which gain their sign place.
    EXPECT_EQ(dir.read("SOLO.DAT"), join({"S ", "MAX    ", " 2 ", " 2100 ", "10 "}));

    auto tasks_back = [](std::string_view task10) {
        std::string out;
        for (int k = 1; k <= 15; ++k) out += k == 10 ? std::string(task10) : (k < 4 ? " 100  1" : " 0    0");
        return out;
    };
    EXPECT_EQ(dir.read("SOLO1.DAT"), tasks_back(" 1500 1"));

    // The same task once more: its points are replaced, the total grows.
    GameHarness again;
    StandIn second(700);
    EXPECT_EQ(run(again, GroupBMode::kSolo, dir.data(), second).program, "KWELMO4.QBC");
    EXPECT_EQ(dir.read("SOLO.DAT"), join({"S ", "MAX    ", " 2 ", " 2800 ", "10 "}));
    EXPECT_EQ(dir.read("SOLO.DAT").size(), 21u);
    EXPECT_EQ(dir.read("SOLO1.DAT"), tasks_back(" 700  1"));
}

// Rally numbers are test numbers already, while solo numbers have 1 taken off, so 15 stays 15 in
// the rally but becomes 14 in solo play. Rally number 0 is still played; only solo task numbers
// are held to a range.
TEST(GroupBProgram, TaskNumberIsTheTestNumberPlusOne) {
    struct Case { GroupBMode mode; int number; int test; };
    for (const Case& k : {Case{GroupBMode::kRally, 15, 15}, Case{GroupBMode::kRally, 0, 0},
                          Case{GroupBMode::kSolo, 15, 14}, Case{GroupBMode::kSolo, 8, 7},
                          Case{GroupBMode::kSolo, 1, 0}}) {
        TempDir dir;
        // The 33 blanks guarantee the record's full length whatever the number's text length is;
        // the bytes beyond the record do no harm, as only a short file is refused.
        dir.write("VELIXE.DAT", join({"1  ", "1  ", "1  ", "1  ", " 1", plain_number(k.number)}) + std::string(33, ' '));
        dir.write("SPIELER.DAT", players_in());
        dir.write("SOLO.DAT", solo_in("0     ", fit(plain_number(k.number), 3)));
        dir.write("SOLO1.DAT", tasks_in());
        GameHarness h;
        StandIn t(0);
        run(h, k.mode, dir.data(), t);
        EXPECT_EQ(t.number, k.test) << k.number;
    }
}

// Compares the function pointers themselves, so no test is played. The rows include both edges of
// the table, 7 and 15, as well as negative and very large numbers.
TEST(GroupBProgram, DispatchTableWithLettrixForEveryOtherNumber) {
    struct Case { int number; GroupBTest test; };
    for (const Case& k : {Case{8, play_lettrix}, Case{9, play_labyrinth}, Case{10, play_whos_who},
                          Case{11, play_mosquito}, Case{12, play_grab_it}, Case{13, play_wortshake},
                          Case{14, play_flash}, Case{15, play_lettrix}, Case{7, play_lettrix},
                          Case{1, play_lettrix}, Case{0, play_lettrix}, Case{-9, play_lettrix},
                          Case{100000, play_lettrix}})
        EXPECT_EQ(test_for_number(k.number), k.test) << k.number;
}

TEST(GroupBProgram, UnknownNumbersPlayLettrixInTheRealProgram) {
    struct Case { GroupBMode mode; int number; };
    for (const Case& k : {Case{GroupBMode::kRally, 15}, Case{GroupBMode::kRally, 0}, Case{GroupBMode::kRally, 8},
                          Case{GroupBMode::kSolo, 8}, Case{GroupBMode::kSolo, 9}}) {
        TempDir dir;  // no DATEN.DAT and no LETTRIX.DAT: every word is blank
        // Here the padding is exact: 14 bytes up to the pending test, 3 for it and 16 blanks make
        // the 33-byte record.
        dir.write("VELIXE.DAT", join({"1  ", "1  ", "1  ", "1  ", " 1", fit(plain_number(k.number), 3)}) +
                                    std::string(16, ' '));
        dir.write("SPIELER.DAT", players_in());
        dir.write("SOLO.DAT", solo_in("0     ", fit(plain_number(k.number), 3)));
        dir.write("SOLO1.DAT", tasks_in());
        GameHarness h;
        h.random.push(0.0);  // block 0
        for (int w = 1; w <= 15; ++w) {
            // Each draw lies in the middle of its own slice of 1/30, from 0.5/30 for word 1 to
            // 14.5/30 for word 15, so rounding cannot tip it into a neighbour and no two words
            // draw the same slice.
            h.random.push((w - 0.5) / 30.0);  // word w: blank
            if (w <= 6) h.random.push(0.25);  // a given word's direction
        }
        h.keys({up(), enter(), enter()});  // ENDE of an empty list, the result
        const ProgramExit exit = h.run([&] { run_group_b(h.console, k.mode, dir.data()); });
        EXPECT_EQ(exit.program, mode_row(k.mode).caller) << k.number;
        EXPECT_EQ(h.utf8(4, 57, 13), "L E T T R I X") << k.number;
        // The script holds 22 draws: 1 for the block, 15 for the words and 6 for directions. None
        // left over shows that Lettrix really ran through its set-up.
        EXPECT_EQ(h.random.left(), 0u) << k.number;
    }
}

// The clamp applies to what the test is told, not to the file: "7  " plays at difficulty 3 but is
// saved as " 7 ". Text that is no number, such as "X  ", ends up at 1.
TEST(GroupBProgram, DifficultyOutsideOneToThreeIsClamped) {
    struct Case { std::string_view field; int difficulty; };
    for (const Case& k : {Case{"7  ", 3}, Case{"4  ", 3}, Case{"3  ", 3}, Case{"1  ", 1}, Case{"0  ", 1},
                          Case{"-2 ", 1}, Case{"X  ", 1}}) {
        TempDir dir;
        dir.write("SOLO.DAT", join({"S ", "MAX    ", k.field, "0     ", "10 "}));
        dir.write("SOLO1.DAT", tasks_in());
        GameHarness h;
        StandIn t(0);
        run(h, GroupBMode::kSolo, dir.data(), t);
        EXPECT_EQ(t.ctx.difficulty, k.difficulty) << k.field;
        // The value read goes back as it was, in plain number form.
        EXPECT_EQ(dir.read("SOLO.DAT").substr(9, 3), plain_number(read_number_text(k.field)) + " ");
    }
}

TEST(GroupBProgram, StateThatCannotBePlayedIsNeitherPlayedNorWritten) {
    struct Case {
        const char* what;
        GroupBMode mode;
        std::string velixe, spieler, solo, solo1;
        std::string notice;
    };
    // Bytes 12 and 13 name the player on turn, and these variants replace just those two. The
    // record counts 3 people, so player 4 is within 1..6 yet still refused, as he is not one of
    // them.
    const std::string v0 = kVelixe.substr(0, 12) + " 0" + kVelixe.substr(14);
    const std::string v7 = kVelixe.substr(0, 12) + " 7" + kVelixe.substr(14);
    const std::string v9 = kVelixe.substr(0, 12) + "9 " + kVelixe.substr(14);
    const std::string v4 = kVelixe.substr(0, 12) + "4 " + kVelixe.substr(14);
    const std::string v6 = kVelixe.substr(0, 12) + "6 " + kVelixe.substr(14);
    // Overwrites the first field, the number of people, with 0 while player 3 stays on turn.
    const std::string nobody = " 0" + kVelixe.substr(2);
    // Used with player 6, who is also beyond the 3 people. The notice expected is the one about
    // SPIELER.DAT, so the file's length has to be checked before the player on turn is.
    const std::string five = players_in().substr(0, 5 * 45);
    const Case cases[] = {
        {"player 0", GroupBMode::kRally, v0, players_in(), "", "", "KEIN MENSCHLICHER SPIELER"},
        {"player 7", GroupBMode::kRally, v7, players_in(), "", "", "KEIN MENSCHLICHER SPIELER"},
        {"player 9", GroupBMode::kRally, v9, players_in(), "", "", "KEIN MENSCHLICHER SPIELER"},
        {"player 4 of 3 people", GroupBMode::kRally, v4, players_in(), "", "", "KEIN MENSCHLICHER SPIELER"},
        {"no people", GroupBMode::kRally, nobody, players_in(), "", "", "KEIN MENSCHLICHER SPIELER"},
        {"no VELIXE.DAT", GroupBMode::kRally, "", players_in(), "", "", "VELIXE.DAT FEHLT"},
        {"short VELIXE.DAT", GroupBMode::kRally, kVelixe.substr(0, 32), players_in(), "", "", "VELIXE.DAT FEHLT"},
        {"five players", GroupBMode::kRally, v6, five, "", "", "SPIELER.DAT FEHLT"},
        {"task 0", GroupBMode::kSolo, "", "", solo_in("0     ", " 0 "), tasks_in(), "KEINE AUFGABE"},
        {"task blank", GroupBMode::kSolo, "", "", solo_in("0     ", "   "), tasks_in(), "KEINE AUFGABE"},
        {"task 16", GroupBMode::kSolo, "", "", solo_in("0     ", "16 "), tasks_in(), "KEINE AUFGABE"},
        {"task -1", GroupBMode::kSolo, "", "", solo_in("0     ", "-1 "), tasks_in(), "KEINE AUFGABE"},
        {"no SOLO.DAT", GroupBMode::kSolo, "", "", "", tasks_in(), "SOLO.DAT FEHLT"},
        {"18-byte SOLO.DAT", GroupBMode::kSolo, "", "", solo_in("0     ", "").substr(0, 18), tasks_in(),
         "SOLO.DAT FEHLT"},
        {"14 tasks", GroupBMode::kSolo, "", "", solo_in("0     ", "15 "), tasks_in().substr(0, 14 * 7),
         "SOLO1.DAT FEHLT"},
    };
    for (const Case& k : cases) {
        TempDir dir;
        // An empty string in a row means that the file is not created at all, not that it is
        // created empty.
        const std::pair<const char*, const std::string*> files[] = {
            {"VELIXE.DAT", &k.velixe}, {"SPIELER.DAT", &k.spieler}, {"SOLO.DAT", &k.solo}, {"SOLO1.DAT", &k.solo1}};
        for (const auto& [name, bytes] : files)
            if (!bytes->empty()) dir.write(name, *bytes);
        GameHarness h;
        h.keys({enter()});
        StandIn t(500);
        const ProgramExit exit = run(h, k.mode, dir.data(), t);
        EXPECT_EQ(exit.kind, ProgramExit::kStart) << k.what;
        EXPECT_EQ(exit.program, mode_row(k.mode).caller) << k.what;
        EXPECT_EQ(t.calls, 0) << k.what;
        EXPECT_NE(dump_screen(h.terminal.shown()).find(k.notice), std::string::npos) << k.what << "\n"
                                                                                    << h.dump();
        for (const auto& [name, bytes] : files) {
            EXPECT_EQ(dir.read(name), *bytes) << k.what << " " << name;
            // Comparing contents alone could not tell a missing file from a newly created empty
            // one, so existence is checked separately.
            EXPECT_EQ(dir.exists(name), !bytes->empty()) << k.what << " " << name;
        }
    }
}

// The real calls, except that nothing may be written under one file's name.
class NoWritesTo final : public FileOps {
public:
    explicit NoWritesTo(std::string name) : name_(std::move(name)) {}
    int open(const char* path, int flags, mode_t mode) override {
        // Read-only opens carry neither flag and pass through, so the state can still be read and
        // the test played. write and pwrite need no check of their own, since no writable
        // descriptor for the file is ever given out.
        if ((flags & (O_WRONLY | O_RDWR)) != 0 && hits(path)) return -1;
        return real().open(path, flags, mode);
    }
    ssize_t read(int fd, void* buf, size_t n) override { return real().read(fd, buf, n); }
    ssize_t write(int fd, const void* buf, size_t n) override { return real().write(fd, buf, n); }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) override { return real().pwrite(fd, buf, n, at); }
    int fsync(int fd) override { return real().fsync(fd); }
    int close(int fd) override { return real().close(fd); }
    int rename(const char* from, const char* to) override {
        // Both ends are refused, so the file can neither be replaced by a finished copy nor be
        // moved away.
        if (hits(from) || hits(to)) return -1;
        return real().rename(from, to);
    }
    int unlink(const char* path) override { return real().unlink(path); }

private:
    // Matches anywhere in the path, so the directory in front does not matter, and a working file
    // whose name contains the blocked name is caught too.
    bool hits(const char* path) const { return std::string(path).find(name_) != std::string::npos; }
    static FileOps& real() { return posix_file_ops(); }
    std::string name_;
};

TEST(GroupBProgram, FailedSaveNamesTheFileAndDoesNotStartTheCaller) {
    struct Case { GroupBMode mode; const char* file; };
    for (const Case& k : {Case{GroupBMode::kRally, "SPIELER.DAT"}, Case{GroupBMode::kSolo, "SOLO1.DAT"}}) {
        TempDir dir;
        dir.write("VELIXE.DAT", kVelixe);
        dir.write("SPIELER.DAT", players_in());
        dir.write("SOLO.DAT", solo_in("0     ", "10 "));
        dir.write("SOLO1.DAT", tasks_in());
        NoWritesTo ops(k.file);
        DataDir data = dir.data();
        data.ops = &ops;
        GameHarness h;
        h.keys({enter()});
        StandIn t(1000);
        const ProgramExit exit = run(h, k.mode, data, t);
        EXPECT_EQ(exit.kind, ProgramExit::kEnd) << k.file;
        // The test has been played by the time the save fails, so the 1000 points exist only in
        // memory; the unchanged files below show that they were not booked.
        EXPECT_EQ(t.calls, 1);
        EXPECT_NE(dump_screen(h.terminal.shown()).find(std::string("DIE DATEI ") + k.file + " KANN NICHT"),
                  std::string::npos)
            << h.dump();
        EXPECT_EQ(dir.read("SPIELER.DAT"), players_in());
        EXPECT_EQ(dir.read("SOLO1.DAT"), tasks_in());
    }
}

// One byte of the width is kept for the sign, so width 7 shows six digits and width 5 shows four.
// The limit is the same on the negative side: -1000001 is held at -999999.
TEST(GroupBProgram, SumsAreHeldToWhatTheirFieldsShow) {
    struct Case { long long value; int width; int held; };
    for (const Case& k : {Case{999999, 7, 999999}, Case{1000000, 7, 999999}, Case{-999999, 7, -999999},
                          Case{-1000001, 7, -999999}, Case{99999, 6, 99999}, Case{100001, 6, 99999},
                          Case{9999, 5, 9999}, Case{10000, 5, 9999}, Case{-100, 5, -100}})
        EXPECT_EQ(fit_field(k.value, k.width), k.held) << k.value;

    TempDir dir;
    // The same limit through a whole run: 99000 + 2000 = 101000 does not fit the 6-byte total,
    // which is saved as " 99999".
    dir.write("SOLO.DAT", solo_in("99000 ", "10 "));
    dir.write("SOLO1.DAT", tasks_in());
    GameHarness h;
    StandIn t(2000);
    run(h, GroupBMode::kSolo, dir.data(), t);
    EXPECT_EQ(dir.read("SOLO.DAT"), join({"S ", "MAX    ", " 2 ", " 99999", "10 "}));
}

}  // namespace
}  // namespace zb
