/*
 * Runs the graphics tests on made-up pictures, a fake clock and logged device calls. The main
 * function installs the hooks, writes the pictures to a temporary folder and starts the video from
 * there, then runs the tests. Each picture has a flat colour of its own and each font cell encodes
 * its number in its colour, so tests recognise pictures by single pixels and read_text can turn
 * the canvas back into characters. Presents and input calls go into fake_clock.log with the fake
 * time, and a listener checks after each test that the hooks it relied on were called.
 */
#include "gfx_fixture.h"

#include "gfx/pictures.h"
#include "input/input.h"
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "work_folder.h"

// In load order; every colour differs from every other and from the font's.
const FixturePicture FIXTURE_PICTURES[GFX_PICTURE_COUNT] = {
    {"background0.png", 800, 600, 0x1082}, {"background1.png", 800, 600, 0x2104},
    {"background2.png", 800, 600, 0x3186}, {"window.png", 650, 180, 0xFFE0},
    {"splash.png", 800, 600, 0xF800},      {"logo.png", 800, 600, 0x07E0},
    {"help.png", 800, 600, 0x001F},        {"font.png", 224, 224, 0},
    {"roadmap.png", 300, 400, 0x4208},     {"element0.png", 48, 48, 0x0400},
    {"element1.png", 48, 48, 0x0410},      {"element2.png", 48, 48, 0x4010},
    {"element3.png", 48, 48, 0x4400},      {"elementB.png", 96, 48, 0x07FF},
    {"movecount.png", 40, 20, 0xF81F},     {"keyboard.png", 100, 50, 0x52AA},
    {"cursor0.png", 120, 60, 0x6000},      {"cursor1.png", 120, 60, 0x0300},
    {"marker0.png", 20, 20, 0x000C},       {"marker1.png", 20, 20, 0x0180},
    {"particle0.png", 7, 7, 0xA000},       {"particle1.png", 8, 8, 0x0500},
    {"particle2.png", 10, 10, 0x0014},
};

FakeClock fake_clock;
// Empty unless a test sets it; hooked_open then asks it before the real file system.
std::function<FILE *(const char *, const char *)> fopen_hook;

void fake_clock_reset()
{
    fake_clock.now = 0;
    fake_clock.log.clear();
    fake_clock.probe = nullptr;
}

int logged_presents()
{
    int n = 0;
    for (const LoggedCall &c : fake_clock.log)
        n += c.kind == 'P';
    return n;
}

// Runs at the moment of the call, so the probe sees the canvas as it is being presented.
// logo_alpha stays -1 unless a logo is loaded with blending on.
static void log_call(char kind)
{
    LoggedCall c = {kind, fake_clock.now, -1, 0};
    if (kind == 'P') {
        if (gfx.logo && (gfx.logo->flags & SDL_SRCALPHA))
            c.logo_alpha = gfx.logo->format->alpha;
        if (fake_clock.probe)
            c.probe = fake_clock.probe();
    }
    fake_clock.log.push_back(c);
}

// The display the video start-up opened; logged_flip lets no other surface reach the real flip.
static SDL_Surface *opened_display;

// seam_hit records a call and seam_rely says that the current test counts on one; the listener
// below compares the two.
SeamHook hook_clock = {"plat_get_ticks", 0, false};
SeamHook hook_delay = {"plat_delay", 0, false};
SeamHook hook_flip = {"plat_flip", 0, false};
SeamHook hook_input = {"inp_poll and inp_reset", 0, false};
SeamHook hook_open = {"plat_open_file", 0, false};

static Uint32 fake_ticks()
{
    seam_hit(hook_clock);
    return fake_clock.now;
}

static void fake_delay(Uint32 ms)
{
    seam_hit(hook_delay);
    // Waiting costs no real time but moves the clock on, so a loop timed by ticks still ends and
    // logged times are exact.
    fake_clock.now += ms;
}

// Tests that swap in surfaces of their own get no real flip.
static bool logged_flip(SDL_Surface *display)
{
    seam_hit(hook_flip);
    // Logged before the surface is compared, so presents of a swapped-in display count as well.
    log_call('P');
    return display == opened_display;
}

static void logged_input(InpCall call)
{
    seam_hit(hook_input);
    // Case matters here: 'p' is an input poll, while 'P' is a present.
    log_call(call == INP_CALL_POLL ? 'p' : 'r');
}

static FILE *hooked_open(const char *path, const char *mode)
{
    if (fopen_hook) {
        seam_hit(hook_open);
        // A null from the hook means that it leaves this path alone, and the real open follows.
        if (FILE *f = fopen_hook(path, mode))
            return f;
    }
    return std::fopen(path, mode);
}

void rely_on_fake_device()
{
    // The file hook is left out, because it is recorded only while fopen_hook is set.
    seam_rely(hook_clock);
    seam_rely(hook_delay);
    seam_rely(hook_flip);
    seam_rely(hook_input);
}

// After each test: every hook the test relied on was called.
class SeamCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo &) override
    {
        for (SeamHook *h : {&hook_clock, &hook_delay, &hook_flip, &hook_input, &hook_open})
            seam_expect_called(*h);
    }
};

// The colour is a raw 5-6-5 pixel, so it reads back from a 16-bit canvas unchanged. The caller
// owns the surface.
SDL_Surface *make_picture(int w, int h, uint16_t colour)
{
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_FillRect(s, nullptr, colour);
    return s;
}

static SDL_Surface *make_font()
{
    SDL_Surface *s = make_picture(224, 224, 0);
    // 98 cells of 16 by 32 fill the sheet as 7 rows of 14: cell 15 lies at (16, 32). The mark in
    // the top left pixel shows where a glyph starts, and the colour of the rest tells which one it
    // is.
    for (int n = 0; n < 98; n++) {
        Sint16 x = Sint16(16 * (n % 14)), y = Sint16(32 * (n / 14));
        SDL_Rect cell = {x, y, 16, 32};
        SDL_FillRect(s, &cell, font_cell_colour(n));
        SDL_Rect mark = {x, y, 1, 1};
        SDL_FillRect(s, &mark, FONT_MARK);
    }
    return s;
}

// SDL_image recognises the BMP inside by its content, whatever the name.
void write_fixture_data(const std::string &dir)
{
    // Parents first, since mkdir makes only one level.
    mkdir((dir + "/data").c_str(), 0755);
    mkdir((dir + "/data/graphics").c_str(), 0755);
    mkdir((dir + "/data/text").c_str(), 0755);
    for (const FixturePicture &p : FIXTURE_PICTURES) {
        bool font = std::string(p.name) == "font.png";
        SDL_Surface *s = font ? make_font() : make_picture(p.w, p.h, p.colour);
        SDL_SaveBMP(s, (dir + "/data/graphics/" + p.name).c_str());
        SDL_FreeSurface(s);
    }
    FILE *f = std::fopen((dir + "/data/text/help.txt").c_str(), "w");
    std::fputs("FIRST LINE\nSECOND LINE\n", f);
    std::fclose(f);
}

static WorkFolder fixture_work;

const std::string &fixture_dir() { return fixture_work.folder; }

// To be called after a test reopens the video; otherwise logged_flip would take the new display
// for a swapped-in one.
void fixture_display_reopened() { opened_display = gfx.display; }

void free_fixture_pictures()
{
    // Has to name every picture slot: a missing one would leave a null entry in the array, which
    // the loop below would follow.
    SDL_Surface **const pictures[GFX_PICTURE_COUNT] = {
        &gfx.logo,       &gfx.splash,     &gfx.roadmap,    &gfx.help,       &gfx.window,
        &gfx.background[0], &gfx.background[1], &gfx.background[2], &gfx.element[0],
        &gfx.element[1], &gfx.element[2], &gfx.element[3], &gfx.elementB,   &gfx.movecount,
        &gfx.cursor[0],  &gfx.cursor[1],  &gfx.marker[0],  &gfx.marker[1],  &gfx.particle[0],
        &gfx.particle[1], &gfx.particle[2], &gfx.font,     &gfx.keyboard,
    };
    for (SDL_Surface **p : pictures) {
        SDL_FreeSurface(*p);
        *p = nullptr;
    }
}

void free_fixture_gfx()
{
    free_fixture_pictures();
    SDL_FreeSurface(gfx.canvas);
    gfx.canvas = nullptr;
}

void reload_fixture_pictures()
{
    free_fixture_pictures();
    // A failure here ends only this function; the set-up that called it runs on.
    ASSERT_EQ(gfx_load_images(), 1);
}

uint16_t canvas_pixel(int x, int y)
{
    // The pitch is in bytes, so the row is found before the cast to 16-bit pixels.
    const uint8_t *row = static_cast<const uint8_t *>(gfx.canvas->pixels) + y * gfx.canvas->pitch;
    return reinterpret_cast<const uint16_t *>(row)[x];
}

void fill_canvas(uint16_t colour) { SDL_FillRect(gfx.canvas, nullptr, colour); }

std::string read_text(int x, int y, int n)
{
    std::string text;
    for (int k = 0; k < n; k++) {
        // Works because cell colours are consecutive numbers: subtracting the first gives the
        // cell, and cell 33 becomes character 65, 'A'. Text drawn even one pixel off misses the
        // mark and reads as '?'.
        int cell = canvas_pixel(x + 16 * k + 1, y + 1) - font_cell_colour(0);
        bool glyph = canvas_pixel(x + 16 * k, y) == FONT_MARK && cell >= 0 && cell < 98;
        text += glyph ? char(32 + cell) : '?';
    }
    return text;
}

// The order is fixed: the dummy drivers are chosen before SDL starts, the hooks are in place
// before the game opens its video, and the pictures are on disk before gfx_init loads them.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The pictures are written once SDL can make surfaces, then loaded from there.
    SDL_Init(SDL_INIT_VIDEO);
    plat_set_clock(fake_ticks);
    plat_set_delay(fake_delay);
    plat_set_flip_hook(logged_flip);
    plat_set_file_open(hooked_open);
    inp_set_watch(logged_input);
    if (!work_folder_enter(fixture_work, "talvor-gfx")) {
        std::fprintf(stderr, "no temporary folder for the fixture pictures\n");
        return 1;
    }
    write_fixture_data(fixture_dir());
    int status = 1;
    if (gfx_init() == 1) {
        opened_display = gfx.display;
        // The test framework takes ownership of the listener and deletes it.
        testing::UnitTest::GetInstance()->listeners().Append(new SeamCheck);
        status = RUN_ALL_TESTS();
    } else {
        std::fprintf(stderr, "video start-up with the fixture pictures failed\n");
    }
    // Reached whether or not the video started, so the temporary folder is left either way; status
    // is still 1 if no test ran.
    work_folder_leave(fixture_work);
    return status;
}
