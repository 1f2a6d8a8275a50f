// The one game record: players, field, mode, scores, timers, brooms,
// message and the frame's sound flags; and the rule of what a cell admits.
#pragma once
#include <cstdint>

constexpr uint16_t CELL_EMPTY = 0;    // a player may step here; pairs are (a << 4) | b, a != b
constexpr uint16_t CELL_BLOCK = 254;  // impassable
constexpr uint16_t CELL_PLAYER = 255; // the cell a player stands on

constexpr uint16_t MODE_ARCADE = 1;
constexpr uint16_t MODE_TACTIC = 2;
constexpr uint16_t MODE_MULTI = 3;

constexpr uint16_t MSG_NONE = 0;
constexpr uint16_t MSG_P1_WINS = 2;
constexpr uint16_t MSG_P2_WINS = 3;
constexpr uint16_t MSG_BOTH_LOST = 4;
constexpr uint16_t MSG_GAME_OVER = 5;
constexpr uint16_t MSG_NEW_BEST = 6;
constexpr uint16_t MSG_COMBO = 8;
constexpr uint16_t MSG_BIG_COMBO = 9;
constexpr uint16_t MSG_MEGA_COMBO = 10;
constexpr uint16_t MSG_FIELD_MASTERED = 11;
constexpr uint16_t MSG_NEW_BROOM = 12;

// Sound flag bits of sound_flags; bit number n plays effect n on channel n.
constexpr int32_t SFX_SCORE = 2;
constexpr int32_t SFX_CLICK = 4;
constexpr int32_t SFX_SCROLL = 8;
constexpr int32_t SFX_WARN = 16;
constexpr int32_t SFX_BROOM = 32;
// Every bit above; a new effect's bit joins it, or a saved game holding it is refused.
constexpr int32_t SFX_ALL = SFX_SCORE | SFX_CLICK | SFX_SCROLL | SFX_WARN | SFX_BROOM;

// The timers count frames. A game starts at 70 frames between timed
// advances, the slowest there is; tactic keeps it, a two-player game takes 22
// at its first advance, arcade 70 - score / 128 below a score of 5000 and 18
// from there.
constexpr int16_t TICK_START = 70;
constexpr int16_t TICK_MULTI = 22;
constexpr int16_t TICK_ARCADE_FAST = 18;
constexpr int32_t TICK_FAST_SCORE = 5000; // from here the warning is silent too
constexpr int TICK_SCORE_SHIFT = 7;       // score / 128
constexpr int16_t TICK_WARN = 8;          // the warning sounds as tick falls from here
// The tactic budget is refilled with 4 moves while a pattern is emitted, else 2.
constexpr int16_t MOVES_WITH_PATTERN = 4;
constexpr int16_t MOVES_PLAIN = 2;

constexpr int FIELD_COLS = 5;
constexpr int FIELD_ROWS = 7;  // row 0 is the bottom row, row 6 the top
constexpr int FIELD_SLOTS = 8; // row 7 of each column is never used
constexpr int BEST_SLOTS = 6;  // indexed by mode
constexpr int BROOMS_MAX = 15;

struct Player {
    int16_t x;       // column 0..4
    int16_t y;       // row 0..6; -1 once crushed
    int16_t element; // carried element 0..3
};

struct GameState {
    uint32_t reserved;
    Player players[2];
    uint16_t field[FIELD_COLS][FIELD_SLOTS]; // field[column][row]
    uint16_t mode;
    int32_t score[2];
    int32_t wins[2];
    int32_t best[BEST_SLOTS];
    int16_t tick;        // frames left until the next timed advance
    int16_t tick_reload; // TICK_ARCADE_FAST..TICK_START
    int16_t moves_left;  // tactic budget, 0..MOVES_WITH_PATTERN
    int16_t brooms;      // 0..15
    int8_t running;
    int32_t sound_flags;
    uint16_t message;
    uint32_t scroll_count; // advances since new_game
    int16_t pattern;       // last chosen block pattern, -1 until one is chosen
    int16_t pattern_row;   // pattern row still to emit, -1 when none
};

// Adds to a score or a win count with the 32-bit field's wrap-around: a value
// loaded from a damaged saved game may stand at the limit.
inline void add_score(int32_t &score, int32_t points) { score = int32_t(uint32_t(score) + uint32_t(points)); }

// True when a cell value holds a pair.
inline bool cell_is_pair(uint16_t v) { return v >= 1 && v <= 253; }

// Player p enters cell (x, y): 1 when admitted (a pair taken scores 10), 0 when refused.
int enter_cell(GameState &g, int x, int y, int p);
