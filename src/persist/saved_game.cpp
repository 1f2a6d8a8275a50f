#include "saved_game.h"

#include "file_io.h"
#include "rules/field_advance.h"

const char SAVE_FILE_NAME[] = "autosave.tlvr";

static int put_zeros(int count, FILE *f)
{
    int ok = 1;
    for (int i = 0; i < count; i++)
        ok &= put_u8(0, f);
    return ok;
}

static int put_players(const GameState &g, FILE *f)
{
    int ok = 1;
    for (const Player &p : g.players) {
        ok &= put_u8(uint16_t(p.x), f);
        ok &= put_u8(uint16_t(p.y), f);
        ok &= put_u8(uint16_t(p.element), f);
    }
    return ok;
}

static int put_field(const GameState &g, FILE *f)
{
    int ok = 1;
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            ok &= put_u8(g.field[c][r], f);
    return ok;
}

static int put_scores(const GameState &g, FILE *f)
{
    int ok = 1;
    ok &= put_u32(uint32_t(g.score[0]), f);
    ok &= put_u32(uint32_t(g.score[1]), f);
    ok &= put_u32(uint32_t(g.wins[0]), f);
    ok &= put_u32(uint32_t(g.wins[1]), f);
    for (int32_t best : g.best)
        ok &= put_u32(uint32_t(best), f);
    return ok;
}

static int put_save(FILE *f, const void *data)
{
    const GameState &g = *static_cast<const GameState *>(data);
    int ok = 1;
    ok &= put_u32(g.reserved, f);
    ok &= put_players(g, f);
    ok &= put_field(g, f);
    ok &= put_zeros(1, f);
    ok &= put_u16(g.mode, f);
    ok &= put_scores(g, f);
    ok &= put_u16(uint16_t(g.tick), f);
    ok &= put_u16(uint16_t(g.tick_reload), f);
    ok &= put_u16(uint16_t(g.moves_left), f);
    ok &= put_u16(uint16_t(g.brooms), f);
    ok &= put_u8(uint8_t(g.running), f);
    ok &= put_zeros(3, f);
    ok &= put_u32(uint32_t(g.sound_flags), f);
    ok &= put_u8(g.message, f);
    ok &= put_zeros(7, f);
    ok &= put_u16(uint16_t(g.pattern), f);
    ok &= put_u16(uint16_t(g.pattern_row), f);
    return ok;
}

int save_write(const GameState &g) { return file_replace(persist_path(SAVE_FILE_NAME), put_save, &g); }

static void skip_bytes(int count, FILE *f)
{
    for (int i = 0; i < count; i++)
        get_u8(f);
}

static void get_save(FILE *f, GameState &g)
{
    g.reserved = get_u32(f);
    for (Player &p : g.players) {
        p.x = get_u8(f);
        p.y = get_u8(f);
        p.element = get_u8(f);
    }
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            g.field[c][r] = get_u8(f);
    skip_bytes(1, f);
    g.mode = get_u16(f);
    g.score[0] = int32_t(get_u32(f));
    g.score[1] = int32_t(get_u32(f));
    g.wins[0] = int32_t(get_u32(f));
    g.wins[1] = int32_t(get_u32(f));
    for (int32_t &best : g.best)
        best = int32_t(get_u32(f));
    g.tick = int16_t(get_u16(f));
    g.tick_reload = int16_t(get_u16(f));
    g.moves_left = int16_t(get_u16(f));
    g.brooms = int16_t(get_u16(f));
    g.running = int8_t(get_u8(f));
    skip_bytes(3, f);
    g.sound_flags = int32_t(get_u32(f));
    g.message = get_u8(f);
    skip_bytes(7, f);
    g.pattern = int16_t(get_u16(f));
    g.pattern_row = int16_t(get_u16(f));
}

// A crushed player reads back as row 255; only a game that has ended holds one.
static bool player_is_sound(const Player &p, int8_t running)
{
    bool row_ok = (p.y >= 0 && p.y < FIELD_ROWS) || (p.y == 255 && running == 0);
    return p.x >= 0 && p.x < FIELD_COLS && row_ok && p.element >= 0 && p.element <= 3;
}

static bool cell_is_sound(uint16_t v)
{
    if (v == CELL_EMPTY || v == CELL_BLOCK || v == CELL_PLAYER)
        return true;
    int a = v >> 4, b = v & 0xF;
    return a <= 3 && b <= 3 && a != b;
}

// The values the field, the pictures and the text tables are indexed with.
static bool save_is_sound(const GameState &g)
{
    for (const Player &p : g.players)
        if (!player_is_sound(p, g.running))
            return false;
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            if (!cell_is_sound(g.field[c][r]))
                return false;
    return g.mode >= MODE_ARCADE && g.mode <= MODE_MULTI && g.message <= MSG_NEW_BROOM &&
           g.pattern >= -1 && g.pattern < PATTERN_COUNT;
}

int save_load(GameState &g)
{
    const char *path = persist_path(SAVE_FILE_NAME);
    if (file_size(path) != SAVE_FILE_SIZE)
        return 0;
    FILE *f = fopen(path, "rb");
    if (!f)
        return 0;
    GameState loaded = g;
    get_save(f, loaded);
    fclose(f);
    if (!save_is_sound(loaded))
        return 0;
    g = loaded;
    return 1;
}
