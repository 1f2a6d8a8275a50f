#include "saved_game.h"

#include "file_io.h"
#include "saved_game_internal.h"
#include "rules/field_advance.h"

const char SAVE_FILE_NAME[] = "autosave.tlvr";

// ---- the layout, little-endian, at fixed offsets ----

static void put8(uint8_t *&at, uint32_t v) { *at++ = uint8_t(v); }
static void put16(uint8_t *&at, uint32_t v)
{
    put8(at, v);
    put8(at, v >> 8);
}
static void put32(uint8_t *&at, uint32_t v)
{
    put16(at, v);
    put16(at, v >> 16);
}
static void put_zeros(uint8_t *&at, int count)
{
    for (int i = 0; i < count; i++)
        put8(at, 0);
}

void save_encode(const GameState &g, uint8_t bytes[SAVE_FILE_SIZE])
{
    uint8_t *at = bytes;
    put32(at, g.reserved);
    for (const Player &p : g.players) {
        put8(at, uint16_t(p.x));
        put8(at, uint16_t(p.y));
        put8(at, uint16_t(p.element));
    }
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            put8(at, g.field[c][r]);
    put_zeros(at, 1);
    put16(at, g.mode);
    put32(at, uint32_t(g.score[0]));
    put32(at, uint32_t(g.score[1]));
    put32(at, uint32_t(g.wins[0]));
    put32(at, uint32_t(g.wins[1]));
    for (int32_t best : g.best)
        put32(at, uint32_t(best));
    put16(at, uint16_t(g.tick));
    put16(at, uint16_t(g.tick_reload));
    put16(at, uint16_t(g.moves_left));
    put16(at, uint16_t(g.brooms));
    put8(at, uint8_t(g.running));
    put_zeros(at, 3);
    put32(at, uint32_t(g.sound_flags));
    put8(at, g.message);
    put_zeros(at, 7);
    put16(at, uint16_t(g.pattern));
    put16(at, uint16_t(g.pattern_row));
}

static uint8_t get8(const uint8_t *&at) { return *at++; }
static uint16_t get16(const uint8_t *&at)
{
    uint16_t low = get8(at);
    return uint16_t(low | (get8(at) << 8));
}
static uint32_t get32(const uint8_t *&at)
{
    uint32_t low = get16(at);
    return low | (uint32_t(get16(at)) << 16);
}

static void decode(const uint8_t *at, GameState &g)
{
    g.reserved = get32(at);
    for (Player &p : g.players) {
        p.x = get8(at);
        p.y = get8(at);
        p.element = get8(at);
    }
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            g.field[c][r] = get8(at);
    at += 1;
    g.mode = get16(at);
    g.score[0] = int32_t(get32(at));
    g.score[1] = int32_t(get32(at));
    g.wins[0] = int32_t(get32(at));
    g.wins[1] = int32_t(get32(at));
    for (int32_t &best : g.best)
        best = int32_t(get32(at));
    g.tick = int16_t(get16(at));
    g.tick_reload = int16_t(get16(at));
    g.moves_left = int16_t(get16(at));
    g.brooms = int16_t(get16(at));
    g.running = int8_t(get8(at));
    at += 3;
    g.sound_flags = int32_t(get32(at));
    g.message = get8(at);
    at += 7;
    g.pattern = int16_t(get16(at));
    g.pattern_row = int16_t(get16(at));
}

// ---- what a played game can hold (the rules of src/rules) ----

// A crushed player reads back as row 255.
constexpr int16_t SAVE_CRUSHED_ROW = 255;
// Every point is 10 for a pair or a bonus of 10, 20, 40 or 100.
constexpr int32_t SAVE_SCORE_STEP = 10;

static bool is_multi(const GameState &g) { return g.mode == MODE_MULTI; }

static bool cell_is_sound(uint16_t v)
{
    if (v == CELL_EMPTY || v == CELL_BLOCK || v == CELL_PLAYER)
        return true;
    int a = v >> 4, b = v & 0xF;
    return a <= 3 && b <= 3 && a != b;
}

static bool standing(const Player &p) { return p.y >= 0 && p.y < FIELD_ROWS; }

// In a one-player game the second player stays where the game put it,
// bottom right; only a finished game holds a crushed player.
static bool player_is_sound(const GameState &g, int i)
{
    const Player &p = g.players[i];
    if (p.x < 0 || p.x >= FIELD_COLS || p.element < 0 || p.element > 3)
        return false;
    if (i == 1 && !is_multi(g))
        return p.x == FIELD_COLS - 1 && p.y == 0;
    if (standing(p))
        return g.field[p.x][p.y] == CELL_PLAYER;
    return p.y == SAVE_CRUSHED_ROW && g.running == 0;
}

// Player cells are the players' own, and in a one-player game the second
// player's start cell until the first advance moves it away.
static bool player_cells_are_sound(const GameState &g)
{
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++) {
            if (!cell_is_sound(g.field[c][r]))
                return false;
            if (g.field[c][r] != CELL_PLAYER)
                continue;
            bool own = false;
            for (const Player &p : g.players)
                own |= standing(p) && p.x == c && p.y == r;
            if (!own)
                return false;
        }
    return true;
}

static bool is_end_message(uint16_t m) { return m >= MSG_P1_WINS && m <= MSG_NEW_BEST; }

// A game ends only when an advance crushes a player, and its message says
// who; a new game clears that message.
static bool end_is_sound(const GameState &g)
{
    if (g.running == 1)
        return !is_end_message(g.message);
    if (g.running != 0)
        return false;
    bool first = g.players[0].y == SAVE_CRUSHED_ROW;
    if (!is_multi(g))
        return first && (g.message == MSG_GAME_OVER || g.message == MSG_NEW_BEST);
    bool second = g.players[1].y == SAVE_CRUSHED_ROW;
    if (first && second)
        return g.message == MSG_BOTH_LOST;
    if (first || second)
        return g.message == (first ? MSG_P2_WINS : MSG_P1_WINS);
    return false;
}

static bool message_is_sound(const GameState &g)
{
    switch (g.message) {
    case MSG_NONE:
    case MSG_NEW_BROOM: return true;
    case MSG_P1_WINS:
    case MSG_P2_WINS:
    case MSG_BOTH_LOST: return is_multi(g);
    case MSG_GAME_OVER:
    case MSG_NEW_BEST:
    case MSG_COMBO:
    case MSG_BIG_COMBO:
    case MSG_MEGA_COMBO:
    case MSG_FIELD_MASTERED: return !is_multi(g);
    default: return false;
    }
}

// The arcade's interval is taken at each advance from a score that only grows.
static bool arcade_reload_is_sound(const GameState &g)
{
    if (g.tick_reload == TICK_ARCADE_FAST)
        return true;
    if (g.tick_reload < arcade_interval(TICK_FAST_SCORE - 1) || g.tick_reload > TICK_START)
        return false;
    return g.score[0] >= TICK_FAST_SCORE || g.tick_reload >= arcade_interval(g.score[0]);
}

// The timers start at TICK_START and are only ever set from tick_reload; the
// budget is 0 only before a run's first tactic game.
static bool timers_are_sound(const GameState &g)
{
    if (g.tick < 1 || g.tick > TICK_START || g.moves_left < 0 || g.moves_left > MOVES_WITH_PATTERN)
        return false;
    switch (g.mode) {
    case MODE_ARCADE: return arcade_reload_is_sound(g);
    case MODE_TACTIC: return g.tick_reload == TICK_START;
    default: return g.tick_reload == TICK_MULTI || g.tick_reload == TICK_START;
    }
}

static bool count_is_sound(int32_t v) { return v >= 0 && v % SAVE_SCORE_STEP == 0; }

// Scores only grow by tens; wins and the second score belong to two-player
// games; the best of a mode with no table is never set.
static bool scores_are_sound(const GameState &g)
{
    if (!count_is_sound(g.score[0]) || !count_is_sound(g.score[1]) || g.wins[0] < 0 || g.wins[1] < 0)
        return false;
    if (!is_multi(g) && (g.score[1] != 0 || g.wins[0] != 0 || g.wins[1] != 0))
        return false;
    for (int m = 0; m < BEST_SLOTS; m++)
        if (m != MODE_ARCADE && m != MODE_TACTIC && g.best[m] != 0)
            return false;
    return true;
}

// Each mode draws its patterns from its own first ones; a pattern's rows run
// down from one below its height, and no row is pending without a pattern.
static bool pattern_is_sound(const GameState &g)
{
    int count = g.mode == MODE_TACTIC ? PATTERN_COUNT_TACTIC : g.mode == MODE_MULTI ? PATTERN_COUNT_MULTI : PATTERN_COUNT;
    if (g.pattern == -1)
        return g.pattern_row == -1;
    return g.pattern >= 0 && g.pattern < count && g.pattern_row >= -1 && g.pattern_row < PATTERN_HEIGHTS[g.pattern];
}

static bool save_is_sound(const GameState &g)
{
    if (g.reserved != 0 || g.mode < MODE_ARCADE || g.mode > MODE_MULTI)
        return false;
    return player_is_sound(g, 0) && player_is_sound(g, 1) && player_cells_are_sound(g) && end_is_sound(g) &&
           message_is_sound(g) && timers_are_sound(g) && scores_are_sound(g) && pattern_is_sound(g) &&
           g.brooms >= 0 && g.brooms <= BROOMS_MAX && (g.sound_flags & ~SFX_ALL) == 0;
}

int save_decode(const uint8_t bytes[SAVE_FILE_SIZE], GameState &g)
{
    GameState loaded = g;
    decode(bytes, loaded);
    if (!save_is_sound(loaded))
        return 0;
    g = loaded;
    return 1;
}

// ---- the file ----

static int put_bytes(FILE *f, const void *data) { return fwrite(data, 1, SAVE_FILE_SIZE, f) == size_t(SAVE_FILE_SIZE); }

int save_write(const GameState &g)
{
    uint8_t bytes[SAVE_FILE_SIZE];
    save_encode(g, bytes);
    return file_replace(persist_path(SAVE_FILE_NAME), put_bytes, bytes);
}

int save_load(GameState &g)
{
    FILE *f = file_open_checked(persist_path(SAVE_FILE_NAME), SAVE_FILE_SIZE);
    if (!f)
        return 0;
    uint8_t bytes[SAVE_FILE_SIZE];
    bool read = fread(bytes, 1, SAVE_FILE_SIZE, f) == size_t(SAVE_FILE_SIZE);
    fclose(f);
    return read ? save_decode(bytes, g) : 0;
}
