#include "persist/saved_game.h"

#include <cstdlib>
#include <cstring>

#include "rules/game_step.h"
#include "temp_folder.h"

namespace {

const uint16_t SAMPLE_CELLS[] = {0, 0x01, 0x10, 0x23, 0x32, 0x30, 0x03, 0x12, 0x21, 0x13, 0x31, 0x02, 0x20, 254, 255};
constexpr int SAMPLE_CELL_COUNT = sizeof SAMPLE_CELLS / sizeof SAMPLE_CELLS[0];

uint16_t sample_cell(int c, int r) { return SAMPLE_CELLS[(7 * c + r) % SAMPLE_CELL_COUNT]; }

// Every saved field holds a value of its own, so a field at a wrong offset shows.
GameState sample_game()
{
    GameState g;
    memset(&g, 0, sizeof g);
    g.reserved = 0x11223344;
    g.players[0] = {2, 3, 1};
    g.players[1] = {4, 0, 2};
    for (int c = 0; c < FIELD_COLS; c++) {
        for (int r = 0; r < FIELD_ROWS; r++)
            g.field[c][r] = sample_cell(c, r);
        g.field[c][7] = 0xBEEF;
    }
    g.mode = MODE_TACTIC;
    g.score[0] = 123456;
    g.score[1] = -2;
    g.wins[0] = 3;
    g.wins[1] = 70000;
    for (int m = 0; m < BEST_SLOTS; m++)
        g.best[m] = 1000 * m - 1;
    g.tick = -5;
    g.tick_reload = 70;
    g.moves_left = 3;
    g.brooms = 15;
    g.running = 1;
    g.sound_flags = 0x12345624;
    g.message = MSG_FIELD_MASTERED;
    g.scroll_count = 777;
    g.pattern = -1;
    g.pattern_row = 5;
    return g;
}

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
    im.le32(0, 0x11223344);
    im.u8(4, 2), im.u8(5, 3), im.u8(6, 1);
    im.u8(7, 4), im.u8(8, 0), im.u8(9, 2);
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            im.u8(10 + 7 * c + r, uint8_t(sample_cell(c, r)));
    im.le16(46, 2);
    im.le32(48, 123456);
    im.le32(52, uint32_t(-2));
    im.le32(56, 3);
    im.le32(60, 70000);
    for (int m = 0; m < BEST_SLOTS; m++)
        im.le32(64 + 4 * m, uint32_t(1000 * m - 1));
    im.le16(88, uint16_t(-5));
    im.le16(90, 70);
    im.le16(92, 3);
    im.le16(94, 15);
    im.u8(96, 1);
    im.le32(100, 0x12345624);
    im.u8(104, 11);
    im.le16(112, 0xFFFF);
    im.le16(114, 5);
    return im.bytes;
}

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
    EXPECT_EQ(file[112], 0xFF); // pattern -1
    EXPECT_EQ(file[113], 0xFF);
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
    srand(11);
    GameState g = filled_with(0);
    g.mode = MODE_ARCADE;
    new_match(g);
    DirectionFlags p1{}, p2{};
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
    g.running = 0;
    ASSERT_EQ(save_write(g), 1);
    GameState loaded = filled_with(0);
    ASSERT_EQ(save_load(loaded), 1);
    EXPECT_EQ(loaded.players[0].y, 255);
    EXPECT_EQ(loaded.pattern, -1);
    EXPECT_EQ(loaded.running, 0);
}

TEST_F(SavedGame, OnlyAFileOfExactly116BytesLoads)
{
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
        EXPECT_EQ(memcmp(&g, &before, sizeof g), 0);
    }
    write_bytes("autosave.tlvr", sample_image());
    GameState g = filled_with(0x77);
    EXPECT_EQ(save_load(g), 1);
}

struct Corruption {
    const char *what;
    int at;
    int width; // 1 or 2 bytes, little-endian
    uint16_t value;
    int loads;
};

const Corruption CORRUPTIONS[] = {
    {"first player column 4", 4, 1, 4, 1},
    {"first player column 5", 4, 1, 5, 0},
    {"first player row 6", 5, 1, 6, 1},
    {"first player row 7", 5, 1, 7, 0},
    {"first player crushed in a running game", 5, 1, 255, 0},
    {"first player element 3", 6, 1, 3, 1},
    {"first player element 4", 6, 1, 4, 0},
    {"second player column 255", 7, 1, 255, 0},
    {"second player row 200", 8, 1, 200, 0},
    {"second player element 255", 9, 1, 255, 0},
    {"pair 3,0", 10, 1, 0x30, 1},
    {"pair of equal elements", 10, 1, 0x11, 0},
    {"pair with element 4 low", 10, 1, 0x04, 0},
    {"pair with element 4 high", 10, 1, 0x40, 0},
    {"cell 253", 10, 1, 253, 0},
    {"last cell 100", 44, 1, 100, 0},
    {"last cell block", 44, 1, 254, 1},
    {"mode 0", 46, 2, 0, 0},
    {"mode multi", 46, 2, 3, 1},
    {"mode 4", 46, 2, 4, 0},
    {"mode 257", 46, 2, 257, 0},
    {"message 12", 104, 1, 12, 1},
    {"message 7", 104, 1, 7, 1},
    {"message 13", 104, 1, 13, 0},
    {"pattern 13", 112, 2, 13, 1},
    {"pattern 14", 112, 2, 14, 0},
    {"pattern -2", 112, 2, 0xFFFE, 0},
    {"pattern row 200, taken as it stands", 114, 2, 200, 1},
    {"brooms 99, taken as it stands", 94, 2, 99, 1},
    {"tick reload 0, taken as it stands", 90, 2, 0, 1},
    {"running 7, taken as it stands", 96, 1, 7, 1},
};

TEST_F(SavedGame, ValuesTheGameCannotUseAreRefused)
{
    for (const Corruption &k : CORRUPTIONS) {
        SCOPED_TRACE(k.what);
        Bytes image = sample_image();
        image[k.at] = uint8_t(k.value);
        if (k.width == 2)
            image[k.at + 1] = uint8_t(k.value >> 8);
        write_bytes("autosave.tlvr", image);
        GameState g = filled_with(0x44), before = g;
        EXPECT_EQ(save_load(g), k.loads);
        if (!k.loads) {
            EXPECT_EQ(memcmp(&g, &before, sizeof g), 0);
        }
    }
}

TEST_F(SavedGame, CrushedPlayerOfAnEndedGameLoads)
{
    for (int p = 0; p < 2; p++) {
        SCOPED_TRACE(p);
        Bytes image = sample_image();
        image[5 + 3 * p] = 255;
        image[96] = 0;
        write_bytes("autosave.tlvr", image);
        GameState g = filled_with(0);
        ASSERT_EQ(save_load(g), 1);
        EXPECT_EQ(g.players[p].y, 255);
        EXPECT_EQ(g.running, 0);
    }
}

TEST_F(SavedGame, LoadDoesNotConsumeTheFile)
{
    write_bytes("autosave.tlvr", sample_image());
    GameState g = filled_with(0);
    EXPECT_EQ(save_load(g), 1);
    EXPECT_EQ(save_load(g), 1);
    EXPECT_EQ(read_bytes("autosave.tlvr"), sample_image());
}
