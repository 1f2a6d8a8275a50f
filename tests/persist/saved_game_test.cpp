/*
 * Checks the saved game in both directions: that a state becomes the expected 116 bytes, and that
 * bytes holding values the game cannot reach are refused. sample_game and sample_image describe
 * one two-player state twice, the second by fixed offsets and without the writer, so a shifted
 * field can't cancel out between writer and reader. The refusal tests take a valid image, change a
 * few bytes, write it as autosave.tlvr and load it into a record filled with a known byte, which
 * shows whether a refused load touched anything.
 */
#include "persist/saved_game.h"
#include "persist/saved_game_internal.h"
#include "rules/game_setup.h"

#include <cstdlib>
#include <cstring>

#include "rules/game_step.h"
#include "temp_folder.h"
#include "rules/random.h"

namespace {

// Besides 0 and 254 these are the twelve ordered pairs of two different elements from 0 to 3, one
// element in each half of the byte. The loader refuses equal pairs such as 0x11.
const uint16_t SAMPLE_CELLS[] = {0, 0x01, 0x10, 0x23, 0x32, 0x30, 0x03, 0x12, 0x21, 0x13, 0x31, 0x02, 0x20, 254};
constexpr int SAMPLE_CELL_COUNT = sizeof SAMPLE_CELLS / sizeof SAMPLE_CELLS[0];

// The players' own cells hold the player marker, no other cell does.
uint16_t sample_cell(int c, int r)
{
    if ((c == 2 && r == 3) || (c == 4 && r == 0))
        return CELL_PLAYER;
    // 7 * c + r is the cell's place in the file, so the values run on from column to column and
    // repeat after 14, that is every second column. A slip of one row or one column shows.
    return SAMPLE_CELLS[(7 * c + r) % SAMPLE_CELL_COUNT];
}

// Every saved field holds a value of its own, so a field at a wrong offset
// shows; a two-player game, the only kind with both scores and wins, in a
// state its rules reach.
GameState sample_game()
{
    GameState g;
    // Leaves the fields not set below at zero, among them reserved and the best slots of the other
    // modes.
    memset(&g, 0, sizeof g);
    g.players[0] = {2, 3, 1};
    g.players[1] = {4, 0, 2};
    for (int c = 0; c < FIELD_COLS; c++) {
        for (int r = 0; r < FIELD_ROWS; r++)
            g.field[c][r] = sample_cell(c, r);
        // The eighth entry of a column isn't saved, and 0xBEEF would show up in the file if it
        // were.
        g.field[c][7] = 0xBEEF;
    }
    g.mode = MODE_MULTI;
    g.score[0] = 123450;
    g.score[1] = 70;
    g.wins[0] = 3;
    // Too large for 16 bits, as is the first score, so a field cut to two bytes would come back
    // changed.
    g.wins[1] = 70000;
    g.best[MODE_ARCADE] = 999;
    g.best[MODE_TACTIC] = -1001;
    g.tick = 21;
    g.tick_reload = 22;
    g.moves_left = 3;
    g.brooms = 15;
    g.running = 1;
    g.sound_flags = SFX_SCORE | SFX_WARN | SFX_BROOM;
    g.message = MSG_NEW_BROOM;
    g.scroll_count = 777;
    g.pattern = 9;
    g.pattern_row = 4;
    return g;
}

// A running arcade game: the second player where the game left it.
GameState arcade_game()
{
    GameState g = sample_game();
    g.mode = MODE_ARCADE;
    g.score[1] = 0;
    g.wins[0] = g.wins[1] = 0;
    // 70 and pattern 5 are valid in tactic as well, so corrupted can make a tactic game from this
    // one by changing the mode alone.
    g.tick_reload = 70;
    g.message = MSG_COMBO;
    g.pattern = 5;
    g.pattern_row = 2;
    return g;
}

// Writes integers low byte first with its own code, le32 as two le16 halves, so the expected bytes
// don't depend on the code under test.
struct Image {
    Bytes bytes = Bytes(SAVE_FILE_SIZE, 0);
    void u8(int at, uint8_t v) { bytes[at] = v; }
    void le16(int at, uint16_t v)
    {
        u8(at, uint8_t(v));
        u8(at + 1, uint8_t(v >> 8));
    }
    void le32(int at, uint32_t v)
    {
        le16(at, uint16_t(v));
        le16(at + 2, uint16_t(v >> 16));
    }
};

// The sample game laid out offset by offset, independently of the writer.
Bytes sample_image()
{
    Image im;
    im.le32(0, 0);
    im.u8(4, 2), im.u8(5, 3), im.u8(6, 1);
    im.u8(7, 4), im.u8(8, 0), im.u8(9, 2);
    // 35 cells, column by column, in bytes 10 to 44: cell (4, 0) is at 10 + 28 = 38. Byte 45 stays
    // zero.
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            im.u8(10 + 7 * c + r, uint8_t(sample_cell(c, r)));
    im.le16(46, 3);
    im.le32(48, 123450);
    im.le32(52, 70);
    im.le32(56, 3);
    im.le32(60, 70000);
    // The best scores start at 64, four bytes a mode: arcade, mode 1, at 68 and tactic, mode 2, at
    // 72.
    im.le32(68, 999);
    im.le32(72, uint32_t(-1001));
    im.le16(88, 21);
    im.le16(90, 22);
    im.le16(92, 3);
    im.le16(94, 15);
    im.u8(96, 1);
    im.le32(100, 2 | 16 | 32);
    im.u8(104, 12);
    im.le16(112, 9);
    im.le16(114, 4);
    return im.bytes;
}

Bytes image_of(const GameState &g)
{
    // Uses the writer under test, unlike sample_image, so images made this way rest on the
    // byte-for-byte test of the layout.
    Bytes b(SAVE_FILE_SIZE);
    save_encode(g, b.data());
    return b;
}

Bytes arcade_image() { return image_of(arcade_game()); }

// Compares field by field because a load leaves scroll_count and the eighth entry of each column
// alone, and a memcmp would count those.
void expect_saved_fields_equal(const GameState &a, const GameState &b)
{
    EXPECT_EQ(a.reserved, b.reserved);
    for (int p = 0; p < 2; p++) {
        EXPECT_EQ(a.players[p].x, b.players[p].x) << p;
        EXPECT_EQ(a.players[p].y, b.players[p].y) << p;
        EXPECT_EQ(a.players[p].element, b.players[p].element) << p;
    }
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            EXPECT_EQ(a.field[c][r], b.field[c][r]) << c << "," << r;
    EXPECT_EQ(a.mode, b.mode);
    for (int p = 0; p < 2; p++) {
        EXPECT_EQ(a.score[p], b.score[p]);
        EXPECT_EQ(a.wins[p], b.wins[p]);
    }
    for (int m = 0; m < BEST_SLOTS; m++)
        EXPECT_EQ(a.best[m], b.best[m]) << m;
    EXPECT_EQ(a.tick, b.tick);
    EXPECT_EQ(a.tick_reload, b.tick_reload);
    EXPECT_EQ(a.moves_left, b.moves_left);
    EXPECT_EQ(a.brooms, b.brooms);
    EXPECT_EQ(a.running, b.running);
    EXPECT_EQ(a.sound_flags, b.sound_flags);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(a.pattern, b.pattern);
    EXPECT_EQ(a.pattern_row, b.pattern_row);
}

GameState filled_with(uint8_t byte)
{
    GameState g;
    // memset reaches the padding between fields as well, so a later memcmp covers each byte of the
    // record.
    memset(&g, byte, sizeof g);
    return g;
}

} // namespace

class SavedGame : public TempFolder {};

TEST_F(SavedGame, WrittenFileIsTheLayoutByteForByte)
{
    ASSERT_EQ(save_write(sample_game()), 1);
    Bytes file = read_bytes("autosave.tlvr");
    ASSERT_EQ(file.size(), 116u);
    EXPECT_EQ(file, sample_image());
    for (int at : {45, 97, 98, 99, 105, 106, 107, 108, 109, 110, 111})
        EXPECT_EQ(file[at], 0) << at;
    EXPECT_FALSE(file_exists("autosave.tlvr.tmp"));
}

TEST_F(SavedGame, FileLaidOutByTheTableLoadsAndKeepsWhatIsNotInIt)
{
    write_bytes("autosave.tlvr", sample_image());
    GameState g = filled_with(0x5A);
    ASSERT_EQ(save_load(g), 1);
    expect_saved_fields_equal(g, sample_game());
    EXPECT_EQ(g.scroll_count, 0x5A5A5A5Au);
    for (int c = 0; c < FIELD_COLS; c++)
        EXPECT_EQ(g.field[c][7], 0x5A5A);
}

TEST_F(SavedGame, PaddingBytesAreNotLookedAt)
{
    Bytes image = sample_image();
    for (int at : {45, 97, 98, 99, 105, 106, 107, 108, 109, 110, 111})
        image[at] = 0xAA;
    write_bytes("autosave.tlvr", image);
    GameState g = filled_with(0);
    ASSERT_EQ(save_load(g), 1);
    expect_saved_fields_equal(g, sample_game());
}

TEST_F(SavedGame, PlayedGameSurvivesARoundTrip)
{
    random_seed(11);
    GameState g = filled_with(0);
    g.mode = MODE_ARCADE;
    new_match(g);
    DirectionFlags p1{}, p2{};
    // The state is saved where the game ends or after 300 steps. The comparison needs both
    // players' rows to be 0 or more there, because -1 would load as 255; the fixed seed makes the
    // random draws repeat from run to run.
    for (int frame = 0; frame < 300 && g.running; frame++) {
        p1.right = frame % 3 == 0;
        p1.up = frame % 5 == 0;
        game_step(g, p1, p2);
    }
    ASSERT_EQ(save_write(g), 1);
    GameState loaded = filled_with(0x33);
    ASSERT_EQ(save_load(loaded), 1);
    expect_saved_fields_equal(loaded, g);
}

TEST_F(SavedGame, ByteWideFieldsComeBackAsTheirLowBits)
{
    GameState g = sample_game();
    g.players[0].y = -1; // crushed in the frame the game was left
    // An ended game has to agree with itself to load: the crushed player's marker is gone from its
    // cell, running is 0 and the message names the other player.
    g.field[2][3] = CELL_EMPTY;
    g.running = 0;
    g.message = MSG_P2_WINS;
    g.pattern = g.pattern_row = -1;
    ASSERT_EQ(save_write(g), 1);
    GameState loaded = filled_with(0);
    ASSERT_EQ(save_load(loaded), 1);
    EXPECT_EQ(loaded.players[0].y, 255);
    // pattern takes two bytes and keeps its sign, while a player's row takes one byte and -1 comes
    // back as 255.
    EXPECT_EQ(loaded.pattern, -1);
    EXPECT_EQ(loaded.running, 0);
}

TEST_F(SavedGame, OnlyAFileOfExactly116BytesLoads)
{
    // -1 stands for no file at all.
    const int sizes[] = {-1, 0, 1, 115, 117};
    for (int size : sizes) {
        SCOPED_TRACE(size);
        remove("autosave.tlvr");
        if (size >= 0) {
            Bytes image = sample_image();
            image.resize(size, 0);
            write_bytes("autosave.tlvr", image);
        }
        GameState g = filled_with(0x77), before = g;
        EXPECT_EQ(save_load(g), 0);
        // A refused load must leave the caller's record byte for byte as it was.
        EXPECT_EQ(memcmp(&g, &before, sizeof g), 0);
    }
    write_bytes("autosave.tlvr", sample_image());
    GameState g = filled_with(0x77);
    EXPECT_EQ(save_load(g), 1);
}

enum Base { MULTI, ARCADE, TACTIC };

// One or two values written over a valid image. The second is for rules that tie two fields
// together; left out, width2 is 0 and its loop does nothing.
struct Corruption {
    const char *what;
    Base base;
    int at;
    int width; // 1, 2 or 4 bytes, little-endian
    uint32_t value;
    int loads;
    int at2 = -1; // a second value written with the first
    int width2 = 0;
    uint32_t value2 = 0;
};

// Many rows stand on the two sides of a limit: tick 70 loads and 71 doesn't. The "nothing" rows
// write the value already there and show that the base image itself loads. Mode 257 is 0x0101,
// whose low byte alone would pass as mode 1. A reload of 31 loads with the sample's score of
// 123450 but not with 1280, so that check depends on the score.
const Corruption CORRUPTIONS[] = {
    {"nothing", MULTI, 4, 1, 2, 1},
    {"nothing, one player", ARCADE, 4, 1, 2, 1},
    {"reserved 1", MULTI, 0, 4, 1, 0},
    {"first player column 5", MULTI, 4, 1, 5, 0},
    {"first player row 7", MULTI, 5, 1, 7, 0},
    {"first player crushed in a running game", MULTI, 5, 1, 255, 0},
    {"first player on a cell without its marker", MULTI, 5, 1, 2, 0},
    {"first player element 3", MULTI, 6, 1, 3, 1},
    {"first player element 4", MULTI, 6, 1, 4, 0},
    {"second player column 255", MULTI, 7, 1, 255, 0},
    {"second player row 200", MULTI, 8, 1, 200, 0},
    {"second player element 255", MULTI, 9, 1, 255, 0},
    {"second player moved in a one-player game", ARCADE, 7, 1, 3, 0},
    {"pair 3,0", MULTI, 10, 1, 0x30, 1},
    {"pair of equal elements", MULTI, 10, 1, 0x11, 0},
    {"pair with element 4 low", MULTI, 10, 1, 0x04, 0},
    {"pair with element 4 high", MULTI, 10, 1, 0x40, 0},
    {"cell 253", MULTI, 10, 1, 253, 0},
    {"last cell 100", MULTI, 44, 1, 100, 0},
    {"last cell block", MULTI, 44, 1, 254, 1},
    {"a player marker no player stands on", MULTI, 10, 1, 255, 0},
    {"mode 0", MULTI, 46, 2, 0, 0},
    {"mode 4", MULTI, 46, 2, 4, 0},
    {"mode 257", MULTI, 46, 2, 257, 0},
    {"mode tactic", ARCADE, 46, 2, MODE_TACTIC, 1},
    {"score not in tens", MULTI, 48, 4, 123455, 0},
    {"score negative", MULTI, 48, 4, uint32_t(-10), 0},
    {"second score in a one-player game", ARCADE, 52, 4, 10, 0},
    {"wins negative", MULTI, 56, 4, uint32_t(-1), 0},
    {"wins in a one-player game", ARCADE, 60, 4, 1, 0},
    {"best of no mode", MULTI, 64, 4, 5, 0},
    {"best of mode 5", MULTI, 84, 4, 5, 0},
    {"best of arcade, any", MULTI, 68, 4, uint32_t(-7), 1},
    {"tick 0", MULTI, 88, 2, 0, 0},
    {"tick 70", MULTI, 88, 2, 70, 1},
    {"tick 71", MULTI, 88, 2, 71, 0},
    {"tick reload 70 in a two-player game", MULTI, 90, 2, 70, 1},
    {"tick reload 21 in a two-player game", MULTI, 90, 2, 21, 0},
    {"tick reload 18 in arcade", ARCADE, 90, 2, 18, 1},
    {"tick reload 17 in arcade", ARCADE, 90, 2, 17, 0},
    {"tick reload 30 in arcade", ARCADE, 90, 2, 30, 0},
    {"tick reload 31 in arcade, score above 5000", ARCADE, 90, 2, 31, 1},
    {"tick reload 31 in arcade, score 1280", ARCADE, 90, 2, 31, 0, 48, 4, 1280},
    {"tick reload 60 in arcade, score 1280", ARCADE, 90, 2, 60, 1, 48, 4, 1280},
    {"tick reload 61 in arcade, score 1280", ARCADE, 90, 2, 61, 1, 48, 4, 1280},
    {"tick reload 71 in arcade", ARCADE, 90, 2, 71, 0},
    {"tick reload negative", ARCADE, 90, 2, 0xFFF0, 0},
    {"moves left 4", MULTI, 92, 2, 4, 1},
    {"moves left 0", MULTI, 92, 2, 0, 1},
    {"moves left 5", MULTI, 92, 2, 5, 0},
    {"moves left 32767", ARCADE, 92, 2, 32767, 0},
    {"moves left negative", ARCADE, 92, 2, 0xFFFF, 0},
    {"brooms 0", MULTI, 94, 2, 0, 1},
    {"brooms 16", MULTI, 94, 2, 16, 0},
    {"brooms 99", MULTI, 94, 2, 99, 0},
    {"brooms negative", MULTI, 94, 2, 0xFFFF, 0},
    {"running 2", MULTI, 96, 1, 2, 0},
    {"running 255", ARCADE, 96, 1, 255, 0},
    {"ended with no player crushed", ARCADE, 96, 1, 0, 0},
    {"sound flag 1", MULTI, 100, 4, 1, 0},
    {"sound flag 64", MULTI, 100, 4, 64, 0},
    {"message 7", MULTI, 104, 1, 7, 0},
    {"message 13", MULTI, 104, 1, 13, 0},
    {"combo in a two-player game", MULTI, 104, 1, MSG_COMBO, 0},
    {"a win in a one-player game", ARCADE, 104, 1, MSG_P1_WINS, 0},
    {"game over while running", ARCADE, 104, 1, MSG_GAME_OVER, 0},
    {"field mastered", ARCADE, 104, 1, MSG_FIELD_MASTERED, 1},
    {"pattern 13 in arcade", ARCADE, 112, 2, 13, 1},
    {"pattern 14 in arcade", ARCADE, 112, 2, 14, 0},
    {"pattern 10 in a two-player game", MULTI, 112, 2, 10, 0},
    {"pattern 5 in tactic", TACTIC, 112, 2, 5, 1},
    {"pattern 6 in tactic", TACTIC, 112, 2, 6, 0},
    {"tick reload 69 in tactic", TACTIC, 90, 2, 69, 0},
    {"pattern -2", MULTI, 112, 2, 0xFFFE, 0},
    {"pattern -1 with a row pending", MULTI, 112, 2, 0xFFFF, 0},
    {"pattern row 5 of a pattern 5 high", MULTI, 114, 2, 5, 0},
    {"pattern row -1", MULTI, 114, 2, 0xFFFF, 1},
    {"pattern row -2", MULTI, 114, 2, 0xFFFE, 0},
};

Bytes corrupted(const Corruption &k)
{
    GameState tactic = arcade_game();
    tactic.mode = MODE_TACTIC;
    Bytes image = k.base == MULTI ? sample_image() : k.base == ARCADE ? arcade_image() : image_of(tactic);
    // Low byte first: 0xFFF0 in two bytes becomes F0 FF, which a signed 16-bit field reads as -16.
    for (int i = 0; i < k.width; i++)
        image[k.at + i] = uint8_t(k.value >> (8 * i));
    for (int i = 0; i < k.width2; i++)
        image[k.at2 + i] = uint8_t(k.value2 >> (8 * i));
    return image;
}

TEST_F(SavedGame, ValuesTheGameCannotHoldAreRefused)
{
    for (const Corruption &k : CORRUPTIONS) {
        SCOPED_TRACE(k.what);
        write_bytes("autosave.tlvr", corrupted(k));
        GameState g = filled_with(0x44), before = g;
        EXPECT_EQ(save_load(g), k.loads);
        if (!k.loads) {
            EXPECT_EQ(memcmp(&g, &before, sizeof g), 0);
        }
    }
}

TEST_F(SavedGame, FieldOfPlayerMarkersIsRefused)
{
    Bytes image = arcade_image();
    // All 35 cells are overwritten, so the two true markers stay right and the other 33 stand
    // where no player is.
    for (int at = 10; at < 45; at++)
        image[at] = CELL_PLAYER;
    write_bytes("autosave.tlvr", image);
    GameState g = filled_with(0);
    EXPECT_EQ(save_load(g), 0);
}

struct Ending {
    Base base;
    bool first, second; // crushed
    uint16_t message;
    int loads;
};

// The message has to fit who was crushed: MSG_P2_WINS for the first player, MSG_P1_WINS for the
// second, MSG_BOTH_LOST for both. A one-player end loads with MSG_GAME_OVER or MSG_NEW_BEST and is
// refused with no message.
const Ending ENDINGS[] = {
    {MULTI, true, false, MSG_P2_WINS, 1},   {MULTI, false, true, MSG_P1_WINS, 1},
    {MULTI, true, true, MSG_BOTH_LOST, 1},  {MULTI, true, false, MSG_P1_WINS, 0},
    {MULTI, true, true, MSG_P2_WINS, 0},    {ARCADE, true, false, MSG_GAME_OVER, 1},
    {ARCADE, true, false, MSG_NEW_BEST, 1}, {ARCADE, true, false, MSG_NONE, 0},
};

// A game saved in the frame of its end: the crushed player's row reads back as 255.
TEST_F(SavedGame, EndedGameLoadsWithWhatItsEndLeaves)
{
    for (const Ending &e : ENDINGS) {
        SCOPED_TRACE(testing::Message() << e.base << e.first << e.second << e.message);
        Bytes image = e.base == MULTI ? sample_image() : arcade_image();
        // The players' cells in the file: 10 + 14 + 3 = 27 for the first and 10 + 28 + 0 = 38 for
        // the second.
        const int cells[2] = {10 + 7 * 2 + 3, 10 + 7 * 4 + 0};
        for (int p = 0; p < 2; p++)
            if (p == 0 ? e.first : e.second) {
                image[5 + 3 * p] = 255;
                // The marker must go with the player: a marker no player stands on is refused by
                // itself, and the row would then say nothing about its message.
                image[cells[p]] = 0;
            }
        image[96] = 0;
        image[104] = uint8_t(e.message);
        write_bytes("autosave.tlvr", image);
        GameState g = filled_with(0);
        ASSERT_EQ(save_load(g), e.loads);
        if (e.loads) {
            EXPECT_EQ(g.players[0].y, e.first ? 255 : 3);
            EXPECT_EQ(g.running, 0);
        }
    }
}

TEST_F(SavedGame, LoadDoesNotConsumeTheFile)
{
    write_bytes("autosave.tlvr", sample_image());
    GameState g = filled_with(0);
    EXPECT_EQ(save_load(g), 1);
    // A second load works only if the first left the file in place and valid.
    EXPECT_EQ(save_load(g), 1);
    EXPECT_EQ(read_bytes("autosave.tlvr"), sample_image());
}
