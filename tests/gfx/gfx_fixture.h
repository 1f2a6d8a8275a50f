// Shared set-up for the graphics tests: the dummy display, fixture
// pictures of known sizes and colours loaded through gfx_init, and a fake
// device put in through the platform's and the input's hooks for the whole
// run: a clock that only moves when the code waits, and a log of presents
// and input calls.
#pragma once
#include "gfx/gfx.h"
#include "seam.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct FixturePicture {
    const char *name; // file under data/graphics
    int w, h;
    uint16_t colour; // RGB565
};

extern const FixturePicture FIXTURE_PICTURES[GFX_PICTURE_COUNT];
constexpr uint16_t FONT_MARK = 0xFFFF; // top-left pixel of every glyph cell

// Colour of the font fixture's cell n (character 32 + n).
inline uint16_t font_cell_colour(int n) { return uint16_t(0x8000 + n + 1); }

// What the code did, in order: 'P' present, 'p' inp_poll, 'r' inp_reset.
struct LoggedCall {
    char kind;
    uint32_t ticks;
    int logo_alpha;
    uint32_t probe; // value of the test's probe at a present
};

struct FakeClock {
    uint32_t now;
    std::vector<LoggedCall> log;
    std::function<uint32_t()> probe;
};
extern FakeClock fake_clock;

// When set and giving a stream, the code's data file opens get that stream.
extern std::function<FILE *(const char *path, const char *mode)> fopen_hook;

// The fake device's hooks: a test that relies on one fails when it is never called.
extern SeamHook hook_clock, hook_delay, hook_flip, hook_input, hook_open;
// The running test relies on the clock, the wait, the flip and the input watch.
void rely_on_fake_device();

// Empties the log, sets the clock to 0 and drops the probe.
void fake_clock_reset();
// Number of presents in the log.
int logged_presents();

// The folder holding data/ with every fixture picture (the tests run there).
const std::string &fixture_dir();
// Writes the fixture pictures and a help text under dir/data.
void write_fixture_data(const std::string &dir);
// Makes a software RGB565 surface of one colour.
SDL_Surface *make_picture(int w, int h, uint16_t colour);
// Takes the display of a repeated gfx_init as the one that really flips.
void fixture_display_reopened();
// Frees every picture in gfx: the game loads them once, tests again and again.
void free_fixture_pictures();
// Frees the pictures and the canvas, before a test runs the video start-up again.
void free_fixture_gfx();
// Reloads every fixture picture into gfx (after a test replaced some).
void reload_fixture_pictures();

uint16_t canvas_pixel(int x, int y);
void fill_canvas(uint16_t colour);
// Decodes n font cells drawn at (x, y) back into characters ('?' for none).
std::string read_text(int x, int y, int n);
