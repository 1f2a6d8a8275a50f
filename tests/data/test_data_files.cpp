// The generated pictures and help text, loaded the way the game loads them
// (IMG_Load, then SDL_DisplayFormat on a 320x240 16-bit display), against
// the sizes the drawing relies on.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string DATA_DIR = std::string(TALVOR_SOURCE_DIR) + "/data/";

// Which pictures must keep a transparent colour through the conversion.
enum Kind { OPAQUE, KEYED };

struct Picture {
    const char* name;
    Kind kind;
};

// All 23 pictures, in the game's load order.
const Picture PICTURES[] = {
    {"background0", OPAQUE}, {"background1", OPAQUE}, {"background2", OPAQUE},
    {"window", KEYED},       {"splash", OPAQUE},      {"logo", OPAQUE},
    {"help", OPAQUE},        {"font", KEYED},         {"roadmap", KEYED},
    {"element0", KEYED},     {"element1", KEYED},     {"element2", KEYED},
    {"element3", KEYED},     {"elementB", KEYED},     {"movecount", KEYED},
    {"keyboard", OPAQUE},    {"cursor0", KEYED},      {"cursor1", KEYED},
    {"marker0", KEYED},      {"marker1", KEYED},      {"particle0", KEYED},
    {"particle1", KEYED},    {"particle2", KEYED},
};

// Same two steps as the game's picture loader.
SDL_Surface* load_picture(const char* name) {
    std::string path = DATA_DIR + "graphics/" + name + ".png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    return converted;
}

Uint16 pixel_at(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    Uint16 v = static_cast<Uint16*>(s->pixels)[y * (s->pitch / 2) + x];
    SDL_UnlockSurface(s);
    return v;
}

bool has_key(SDL_Surface* s) { return (s->flags & SDL_SRCCOLORKEY) != 0; }

class DataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        display_ = SDL_SetVideoMode(320, 240, 16, SDL_FULLSCREEN | SDL_ANYFORMAT);
        ASSERT_NE(display_, nullptr);
        ASSERT_EQ(display_->format->BitsPerPixel, 16);
        for (const Picture& p : PICTURES) surfaces_.push_back(load_picture(p.name));
    }
    static void TearDownTestSuite() {
        for (SDL_Surface* s : surfaces_)
            if (s) SDL_FreeSurface(s);
        surfaces_.clear();
        SDL_Quit();
    }
    static SDL_Surface* get(const char* name) {
        for (size_t i = 0; i < surfaces_.size(); ++i)
            if (std::strcmp(PICTURES[i].name, name) == 0) return surfaces_[i];
        return nullptr;
    }
    static SDL_Surface* display_;
    static std::vector<SDL_Surface*> surfaces_;
};
SDL_Surface* DataFiles::display_ = nullptr;
std::vector<SDL_Surface*> DataFiles::surfaces_;

TEST_F(DataFiles, EveryPictureLoadsInTheDisplayFormat) {
    ASSERT_EQ(surfaces_.size(), 23u);
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        SCOPED_TRACE(PICTURES[i].name);
        ASSERT_NE(surfaces_[i], nullptr);
        EXPECT_EQ(surfaces_[i]->format->BitsPerPixel, 16);
    }
}

TEST_F(DataFiles, FullScreenPicturesCoverTheCanvas) {
    for (const char* name : {"background0", "background1", "background2", "splash", "help", "logo"}) {
        SCOPED_TRACE(name);
        SDL_Surface* s = get(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 800);
        EXPECT_EQ(s->h, 600);
        EXPECT_FALSE(has_key(s));
    }
}

TEST_F(DataFiles, SpritesKeepTheirColourKey) {
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        if (PICTURES[i].kind != KEYED) continue;
        SCOPED_TRACE(PICTURES[i].name);
        SDL_Surface* s = surfaces_[i];
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(has_key(s));
        Uint32 key = s->format->colorkey;
        EXPECT_EQ(pixel_at(s, 0, 0), key);
        EXPECT_EQ(pixel_at(s, s->w - 1, s->h - 1), key);
        int opaque = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) opaque += pixel_at(s, x, y) != key;
        EXPECT_GT(opaque, s->w * s->h / 8) << "a sprite that is mostly see-through";
    }
}

TEST_F(DataFiles, ElementsFitTwoToACell) {
    SDL_Surface* e0 = get("element0");
    ASSERT_NE(e0, nullptr);
    for (const char* name : {"element1", "element2", "element3"}) {
        SCOPED_TRACE(name);
        SDL_Surface* e = get(name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->w, e0->w);
        EXPECT_EQ(e->h, e0->h);
    }
    EXPECT_LE(e0->w, 48);  // the second half stands 48 pixels right of the first
    EXPECT_LE(e0->h, 64);  // rows are 64 apart
    EXPECT_GE(e0->w, 40);
    // The middle of every element is solid: it is seen at a glance.
    for (const char* name : {"element0", "element1", "element2", "element3"}) {
        SDL_Surface* e = get(name);
        EXPECT_NE(pixel_at(e, e->w / 2, e->h * 2 / 3), e->format->colorkey) << name;
    }
}

TEST_F(DataFiles, BlockCursorAndCarriedElementStayInTheirCell) {
    SDL_Surface* e0 = get("element0");
    SDL_Surface* block = get("elementB");
    SDL_Surface* c0 = get("cursor0");
    SDL_Surface* c1 = get("cursor1");
    ASSERT_TRUE(e0 && block && c0 && c1);
    // The block is centred on the 48 + w0 wide pair box of its 128x64 cell.
    int bx = -((block->w - e0->w - 48) / 2);
    int by = -((block->h - e0->h) / 2);
    // It may spill into the 32-pixel gap between cells, not into the next cell.
    EXPECT_GE(bx, -16);
    EXPECT_LE(bx + block->w, 128 - 16);
    EXPECT_GE(by, -3);
    EXPECT_LE(by + block->h, 64 + 3);
    EXPECT_EQ(c0->w, c1->w);
    EXPECT_EQ(c0->h, c1->h);
    // The carried element sits 24 pixels into the cursor.
    EXPECT_LE(24 + e0->w, c0->w);
    EXPECT_LE(c0->w, 128);
    EXPECT_LE(c0->h, 64);
    EXPECT_GE(c0->h, e0->h);
}

TEST_F(DataFiles, MarkersParticlesAndMoveTokensFitTheirPlaces) {
    SDL_Surface* m0 = get("marker0");
    SDL_Surface* m1 = get("marker1");
    ASSERT_TRUE(m0 && m1);
    EXPECT_EQ(m0->w, m1->w);
    EXPECT_EQ(m0->h, m1->h);
    // A marker at (102 + 128x, 463 - 64y) stays on the canvas in column 4, row 6.
    EXPECT_LE(102 + 128 * 4 + m0->w, 800);
    EXPECT_GE(463 - 64 * 6, 0);
    for (const char* name : {"particle0", "particle1", "particle2"}) {
        SDL_Surface* p = get(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_LE(p->w, 32) << name;
        EXPECT_LE(p->h, 32) << name;
        EXPECT_GE(p->w, 9) << name;
    }
    // Four move tokens stacked from (690, 185) stay above the tactic broom area.
    SDL_Surface* mc = get("movecount");
    ASSERT_NE(mc, nullptr);
    EXPECT_LE(185 + 4 * mc->h, 515);
    EXPECT_LE(690 + mc->w, 792);
}

TEST_F(DataFiles, MessageWindowHoldsTheLongestMessage) {
    SDL_Surface* w = get("window");
    ASSERT_NE(w, nullptr);
    EXPECT_LE(75 + w->w, 800);
    EXPECT_LE(210 + w->h, 600);
    // "CONGRATULATIONS, BEST RESULT : " and a six-digit score, 16 pixels each.
    EXPECT_GE(w->w, 37 * 16 + 16);
    EXPECT_GE(w->h, 32 + 16);
    ASSERT_EQ(SDL_SetAlpha(w, SDL_SRCALPHA | SDL_RLEACCEL, 200), 0);
    EXPECT_TRUE(has_key(w));
}

TEST_F(DataFiles, FontSheetHoldsCharacters32To126) {
    SDL_Surface* f = get("font");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->w, 16 * 14);
    EXPECT_EQ(f->h, 32 * 7);
    Uint32 key = f->format->colorkey;
    for (int c = 32; c <= 126; ++c) {
        int col = (c - 32) % 14, row = (c - 32) / 14, ink = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x) ink += pixel_at(f, 16 * col + x, 32 * row + y) != key;
        if (c == ' ')
            EXPECT_EQ(ink, 0) << "the space is blank";
        else
            EXPECT_GT(ink, 20) << "character " << c;
    }
}

TEST_F(DataFiles, RoadmapHoldsItsSevenSquaresOnTheCanvas) {
    SDL_Surface* r = get("roadmap");
    ASSERT_NE(r, nullptr);
    EXPECT_LE(r->w, 800);
    EXPECT_LE(r->h, 600);
    EXPECT_GE(r->w, 96 + 50);
    EXPECT_GE(r->h, 329 + 50);  // square 0, the lowest; square 6 lies at 23
}

TEST_F(DataFiles, KeyboardHasFortyEqualKeysAndFitsBothPlaces) {
    SDL_Surface* k = get("keyboard");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->w % 10, 0);
    EXPECT_EQ(k->h % 4, 0);
    EXPECT_LE(185 + k->w, 800);
    EXPECT_LE(315 + k->h, 600);
    // Placed over the hall of fame it leaves the table being typed into readable:
    // above the tactic table's first row (y 367), below the arcade table's last.
    EXPECT_LE(185 + k->h, 367);
    EXPECT_GE(315, 247 + 32);
    int key_w = k->w / 10, key_h = k->h / 4;
    EXPECT_GE(key_w, 32);  // a 16-pixel glyph and its frame
    EXPECT_GE(key_h, 40);
    EXPECT_LE(key_h, 2 * key_w);
}

std::vector<std::string> read_help_lines() {
    std::vector<std::string> lines;
    std::string path = DATA_DIR + "text/help.txt";
    FILE* f = std::fopen(path.c_str(), "rt");
    if (!f) return lines;
    char buf[128];
    while (std::fgets(buf, sizeof buf, f)) lines.push_back(buf);
    std::fclose(f);
    return lines;
}

TEST(HelpText, HasEnoughShortPrintableLines) {
    std::vector<std::string> lines = read_help_lines();
    ASSERT_GE(lines.size(), 19u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const std::string& line = lines[i];
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\n') << "every line ends with its line break";
        std::string body = line.substr(0, line.size() - 1);
        EXPECT_LE(body.size(), 48u);
        // Centred on column 408 with its line break counted, it stays inside.
        int x = 408 - 8 * static_cast<int>(line.size());
        EXPECT_GE(x, 0);
        EXPECT_LE(x + 16 * static_cast<int>(body.size()), 800);
        for (unsigned char c : body) EXPECT_TRUE(c >= 32 && c <= 126) << "code " << int(c);
    }
}

}  // namespace
