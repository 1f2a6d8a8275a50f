// The generated pictures and help text, loaded the way the game loads them
// (IMG_Load, then SDL_DisplayFormat on a 320x240 16-bit display), against
// the sizes the drawing relies on.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/present.h"
#include "gfx/present_internal.h"
#include "gfx/text.h"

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

bool is_key(SDL_Surface* s, int x, int y) { return has_key(s) && pixel_at(s, x, y) == s->format->colorkey; }

// Grey level 0..255 of an RGB565 pixel.
double grey(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(pixel_at(s, x, y), s->format, &r, &g, &b);
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

// Relative luminance of an RGB565 pixel, for contrast ratios.
double luminance(SDL_Surface* s, int x, int y) {
    Uint8 c[3];
    SDL_GetRGB(pixel_at(s, x, y), s->format, &c[0], &c[1], &c[2]);
    double l[3];
    for (int k = 0; k < 3; ++k) {
        double v = c[k] / 255.0;
        l[k] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Box {
    int x0, y0, x1, y1;  // x1, y1 one past the last opaque pixel
};

Box opaque_box(SDL_Surface* s) {
    Box b{s->w, s->h, 0, 0};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (!is_key(s, x, y)) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
    return b;
}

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
public:
    static SDL_Surface* get(const char* name) {
        for (size_t i = 0; i < surfaces_.size(); ++i)
            if (std::strcmp(PICTURES[i].name, name) == 0) return surfaces_[i];
        return nullptr;
    }
protected:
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

// The roadmap's slots: square i of the map is filled at (96, 329 - 51i) of the
// picture, 50x50; it must cover the slot's whole interior and none of its frame.
TEST_F(DataFiles, RoadmapSlotsFitTheSquaresExactly) {
    SDL_Surface* r = get("roadmap");
    ASSERT_NE(r, nullptr);
    Uint16 frame = pixel_at(r, 95, 329 + 25);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        int x0 = 96, y0 = 329 - 51 * i;
        for (int y = y0; y < y0 + 50; ++y)
            for (int x = x0; x < x0 + 50; ++x) {
                ASSERT_FALSE(is_key(r, x, y));
                ASSERT_NE(pixel_at(r, x, y), frame) << "frame inside the square at " << x << "," << y;
            }
        for (int k = -1; k <= 50; ++k) {
            EXPECT_EQ(pixel_at(r, x0 + k, y0 - 1), frame) << "above, " << k;
            EXPECT_EQ(pixel_at(r, x0 + k, y0 + 50), frame) << "below, " << k;
            EXPECT_EQ(pixel_at(r, x0 - 1, y0 + k), frame) << "left, " << k;
            EXPECT_EQ(pixel_at(r, x0 + 50, y0 + k), frame) << "right, " << k;
        }
    }
}

// Pictures whose outline is convex: a see-through pixel with opaque ones on
// both sides in its row or its column is a stray key pixel.
TEST_F(DataFiles, SolidPicturesHaveNoSeeThroughHoles) {
    for (const char* name : {"window", "roadmap", "elementB", "movecount", "cursor0", "cursor1", "element1",
                             "element2", "marker0", "marker1"}) {
        SCOPED_TRACE(name);
        SDL_Surface* s = get(name);
        ASSERT_NE(s, nullptr);
        int holes = 0;
        for (int y = 0; y < s->h; ++y) {
            int first = s->w, last = -1;
            for (int x = 0; x < s->w; ++x)
                if (!is_key(s, x, y)) first = std::min(first, x), last = x;
            for (int x = first; x < last; ++x) holes += is_key(s, x, y);
        }
        for (int x = 0; x < s->w; ++x) {
            int first = s->h, last = -1;
            for (int y = 0; y < s->h; ++y)
                if (!is_key(s, x, y)) first = std::min(first, y), last = y;
            for (int y = first; y < last; ++y) holes += is_key(s, x, y);
        }
        EXPECT_EQ(holes, 0);
    }
}

// The font, cell by cell: 0 see-through, 1 the dark plate, 2 the letter.
class Font : public DataFiles {
protected:
    static int kind(int c, int x, int y) {
        static std::vector<int> cells;  // read once: the pair test looks at every cell often
        if (cells.empty()) {
            SDL_Surface* f = get("font");
            for (int g = 0; g < 95; ++g)
                for (int yy = 0; yy < 32; ++yy)
                    for (int xx = 0; xx < 16; ++xx) {
                        int fx = 16 * (g % 14) + xx, fy = 32 * (g / 14) + yy;
                        cells.push_back(is_key(f, fx, fy) ? 0 : grey(f, fx, fy) >= 128 ? 2 : 1);
                    }
        }
        return cells[((c - 32) * 32 + y) * 16 + x];
    }
};

// The display averages canvas columns in threes (1/4, 1/2, 1/4): a letter
// stroke one pixel wide, or a one-pixel gap between two strokes, comes out as
// a half-tone smear. Side by side, as text draws them, no two glyphs make one.
TEST_F(Font, LetterRunsAndGapsAreAtLeastTwoPixelsWideAlsoAcrossNeighbours) {
    ASSERT_NE(get("font"), nullptr);
    int lone = 0;
    for (int a = 32; a <= 126; ++a)
        for (int b = 32; b <= 126; ++b)
            for (int y = 0; y < 32; ++y) {
                bool row[48];
                for (int x = 0; x < 16; ++x) row[x] = row[32 + x] = kind(a, x, y) == 2;
                for (int x = 0; x < 16; ++x) row[16 + x] = kind(b, x, y) == 2;
                for (int x = 1; x < 47; ++x)
                    if (row[x] != row[x - 1] && row[x] != row[x + 1]) {
                        ++lone;
                        if (lone < 5) ADD_FAILURE() << "lone pixel in '" << char(a) << char(b) << "' row " << y;
                    }
            }
    EXPECT_EQ(lone, 0);
}

// Rows are kept or dropped whole (two of every five): a stroke or a gap of
// three rows always shows, of fewer it may vanish.
TEST_F(Font, StrokesAndGapsAreAtLeastThreeRowsHigh) {
    ASSERT_NE(get("font"), nullptr);
    for (int c = 33; c <= 126; ++c)
        for (int x = 0; x < 16; ++x) {
            int y = 0;
            bool seen_letter = false;
            while (y < 32) {
                int k = kind(c, x, y) == 2, end = y;
                while (end < 32 && (kind(c, x, end) == 2) == k) ++end;
                bool inner_gap = !k && seen_letter && end < 32;
                if (k || inner_gap) {
                    EXPECT_GE(end - y, 3) << "'" << char(c) << "' column " << x << " rows " << y;
                }
                seen_letter = seen_letter || k;
                y = end;
            }
        }
}

// A dark plate rings every letter pixel, so text reads over any background.
TEST_F(Font, EveryLetterPixelIsRingedInDark) {
    ASSERT_NE(get("font"), nullptr);
    for (int c = 33; c <= 126; ++c)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x) {
                if (kind(c, x, y) != 2) continue;
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx < 0 || xx > 15 || yy < 0 || yy > 31) continue;
                        EXPECT_NE(kind(c, xx, yy), 0) << "'" << char(c) << "' at " << x << "," << y;
                    }
            }
    SDL_Surface* f = get("font");
    for (int y = 0; y < f->h; ++y)
        for (int x = 0; x < f->w; ++x)
            if (!is_key(f, x, y)) {
                double g = grey(f, x, y);
                ASSERT_TRUE(g < 48 || g > 200) << "plate dark, letter light, nothing between: " << x << "," << y;
            }
}

TEST_F(Font, ZeroHasAStrokeInsideWhereOhIsOpen) {
    ASSERT_NE(get("font"), nullptr);
    int zero = 0, oh = 0;
    for (int y = 12; y < 20; ++y)
        for (int x = 4; x < 11; ++x) {
            zero += kind('0', x, y) == 2;
            oh += kind('O', x, y) == 2;
        }
    EXPECT_GT(zero, 6);
    EXPECT_EQ(oh, 0);
}

// Lines of text stand 30 rows apart (help, hall of fame): the caret "_" lies
// below its own line's letters and nearer to them than to the next line's.
TEST_F(Font, CaretSitsOnItsOwnLine) {
    ASSERT_NE(get("font"), nullptr);
    auto rows = [&](int c) {
        int top = 32, bottom = -1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x)
                if (kind(c, x, y) == 2) top = std::min(top, y), bottom = std::max(bottom, y);
        return std::make_pair(top, bottom);
    };
    auto caps = rows('E'), caret = rows('_');
    EXPECT_GT(caret.first, caps.second) << "under the letters";
    int above = caret.first - caps.second - 1, below = 30 + caps.first - caret.second - 1;
    EXPECT_LT(above, below);
    EXPECT_GE(below, 3) << "a gap the display keeps to the next line";
}

// Mean grey of an element picture's opaque pixels.
double mean_grey(SDL_Surface* s) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (!is_key(s, x, y)) sum += grey(s, x, y), ++n;
    return n ? sum / n : 0;
}

TEST_F(DataFiles, ElementsDifferInBrightnessAndShape) {
    const char* names[] = {"element0", "element1", "element2", "element3"};
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            SDL_Surface* p = get(names[a]);
            SDL_Surface* q = get(names[b]);
            ASSERT_TRUE(p && q);
            SCOPED_TRACE(std::string(names[a]) + " and " + names[b]);
            EXPECT_GE(std::fabs(mean_grey(p) - mean_grey(q)), 30.0);
            int both = 0, either = 0;
            for (int y = 0; y < p->h; ++y)
                for (int x = 0; x < p->w; ++x) {
                    bool u = !is_key(p, x, y), v = !is_key(q, x, y);
                    both += u && v;
                    either += u || v;
                }
            EXPECT_LE(both, either * 85 / 100) << "outlines differ by at least 15% of their area";
        }
}

// Each cursor frame's ring against the cells behind it, in every cell of
// every mode's field: the brightest part of what the cursor covers.
TEST_F(DataFiles, CursorFramesStandOutOnEveryField) {
    for (const char* cname : {"cursor0", "cursor1"}) {
        SDL_Surface* c = get(cname);
        ASSERT_NE(c, nullptr);
        double ring = luminance(c, c->w / 2, 6);
        for (const char* bname : {"background0", "background1", "background2"}) {
            SDL_Surface* b = get(bname);
            ASSERT_NE(b, nullptr);
            double worst = 1e9;
            for (int col = 0; col < 5; ++col)
                for (int row = 0; row < 7; ++row) {
                    std::vector<double> cell;
                    for (int y = 0; y < c->h; ++y)
                        for (int x = 0; x < c->w; ++x) cell.push_back(luminance(b, 32 + 128 * col + x, 527 - 64 * row + y));
                    std::sort(cell.begin(), cell.end());
                    worst = std::min(worst, contrast(ring, cell[cell.size() * 95 / 100]));
                }
            EXPECT_GE(worst, 3.0) << cname << " on " << bname;
        }
    }
}

// Where a cursor meets the field's bright frame (column 0, the bottom row), its
// dark rim parts it from the frame: three pixels deep, so the display keeps
// it in every row and column, and 3:1 against the frame's colour.
TEST_F(DataFiles, CursorFramesHaveADarkRimAgainstTheFieldFrame) {
    for (const char* cname : {"cursor0", "cursor1"}) {
        SDL_Surface* c = get(cname);
        ASSERT_NE(c, nullptr);
        for (int d = 0; d < 3; ++d) {
            EXPECT_LT(grey(c, c->w / 2, d), 48) << cname << " top, " << d;
            EXPECT_LT(grey(c, c->w / 2, c->h - 1 - d), 48) << cname << " bottom, " << d;
            EXPECT_LT(grey(c, d, c->h / 2 + 14), 48) << cname << " left, " << d;
            EXPECT_LT(grey(c, c->w - 1 - d, c->h / 2 + 14), 48) << cname << " right, " << d;
        }
        double rim = luminance(c, c->w / 2, 1);
        for (const char* bname : {"background0", "background1", "background2"}) {
            SDL_Surface* b = get(bname);
            ASSERT_NE(b, nullptr);
            // the frame's coloured band lies 3 to 7 pixels inside its edge at x 16
            EXPECT_GE(contrast(rim, luminance(b, 16 + 5, 360)), 3.0) << cname << " on " << bname;
        }
    }
}

// A marker at (102 + 128x, 463 - 64y) for a player in column x, row y stays
// inside the face of the field's frame (16, 126)-(660, 598), 7 pixels deep.
TEST_F(DataFiles, MarkersStayInsideTheFieldFrame) {
    for (const char* name : {"marker0", "marker1"}) {
        SCOPED_TRACE(name);
        SDL_Surface* m = get(name);
        ASSERT_NE(m, nullptr);
        Box b = opaque_box(m);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 7; ++y) {
                int left = 102 + 128 * x, top = 463 - 64 * y;
                EXPECT_GE(left + b.x0, 16 + 7);
                EXPECT_LE(left + b.x1, 660 - 7) << "column " << x;
                EXPECT_GE(top + b.y0, 126 + 7) << "row " << y;
                EXPECT_LE(top + b.y1, 598 - 7);
            }
    }
}

// ---- pictures as the display shows them ----------------------------------

// The field's frame on every game background, and its middle.
const int FIELD_LEFT = 16, FIELD_RIGHT = 660, FIELD_MIDDLE = (FIELD_LEFT + FIELD_RIGHT) / 2;

// A canvas in the display's format, drawn on with the game's own code and
// reduced by the game's own presenter.
class Shown : public DataFiles {
protected:
    void SetUp() override {
        canvas_ = SDL_CreateRGBSurface(SDL_SWSURFACE, GFX_CANVAS_W, GFX_CANVAS_H, 16, 0xF800, 0x07E0, 0x001F, 0);
        ASSERT_NE(canvas_, nullptr);
        gfx.canvas = canvas_;
        gfx.font = get("font");
        gfx.window = get("window");
        ASSERT_TRUE(gfx.font && gfx.window);
        shown_.assign(GFX_DISPLAY_W * GFX_DISPLAY_H, 0);
    }
    void TearDown() override {
        gfx.canvas = nullptr;
        SDL_FreeSurface(canvas_);
    }
    void fill(Uint16 colour) { SDL_FillRect(canvas_, nullptr, colour); }
    void blit(const char* name, int x, int y) {
        SDL_Rect at = {Sint16(x), Sint16(y), 0, 0};
        SDL_BlitSurface(get(name), nullptr, canvas_, &at);
    }
    void present() {
        present_frame(static_cast<const uint8_t*>(canvas_->pixels), canvas_->pitch,
                      reinterpret_cast<uint8_t*>(shown_.data()), GFX_DISPLAY_W * 2);
    }
    Uint16 shown(int x, int y) const { return shown_[y * GFX_DISPLAY_W + x]; }
    static double grey565(Uint16 v) {
        int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        return 0.299 * (r << 3 | r >> 2) + 0.587 * (g << 2 | g >> 4) + 0.114 * (b << 3 | b >> 2);
    }
    static double luminance565(Uint16 v) {
        int c[3] = {v >> 11, (v >> 5) & 63, v & 31};
        int bits[3] = {5, 6, 5};
        double l[3];
        for (int k = 0; k < 3; ++k) {
            double u = c[k] / double((1 << bits[k]) - 1);
            l[k] = u <= 0.03928 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
        }
        return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    }
    double grey_at(int x, int y) const { return grey565(shown(x, y)); }
    // Display columns whose three canvas columns meet canvas columns a..b-1.
    static std::vector<int> touching(int a, int b) {
        std::vector<int> out;
        for (int j = std::max(0, a * 2 / 5 - 1); j < GFX_DISPLAY_W && 5 * (j / 2) + 2 * (j % 2) < b; ++j)
            if (5 * (j / 2) + 2 * (j % 2) + 3 > a) out.push_back(j);
        return out;
    }
    double brightest(int r, int a, int b) const {
        double v = 0;
        for (int j : touching(a, b)) v = std::max(v, grey_at(j, r));
        return v;
    }
    double darkest(int r, int a, int b) const {
        double v = 1e9;
        for (int j : touching(a, b)) v = std::min(v, grey_at(j, r));
        return v;
    }
    // Letter (fill) and plate grey of the font sheet.
    void font_levels(double& ink, double& plate) {
        SDL_Surface* f = get("font");
        ink = 0, plate = 1e9;
        for (int y = 0; y < f->h; ++y)
            for (int x = 0; x < f->w; ++x)
                if (!is_key(f, x, y)) ink = std::max(ink, grey(f, x, y)), plate = std::min(plate, grey(f, x, y));
    }
    // How many gaps of glyph c, whose cell lies at (x, y) of the canvas as
    // drawn in `letters` (x, y of each cell row's letter pixels), the display
    // closes: in each display row, a gap between two letter runs is open when
    // some display pixel touching it is darker than the brightest pixel of
    // each run beside it by a quarter of the letter-to-plate contrast.
    template <class IsLetter>
    int closed_gaps(int x, int y, IsLetter is_letter) {
        double ink, plate;
        font_levels(ink, plate);
        double quarter = (ink - plate) / 4;
        int closed = 0;
        for (int r = 0; r < GFX_DISPLAY_H; ++r) {
            int cy = present_canvas_row(r) - y;
            if (cy < 0 || cy >= FONT_CELL_H) continue;
            std::vector<std::pair<int, int>> runs;  // letter runs, canvas columns
            for (int cx = 0; cx < FONT_CELL_W; ++cx) {
                if (!is_letter(cx, cy)) continue;
                if (!runs.empty() && runs.back().second == x + cx) runs.back().second++;
                else runs.push_back({x + cx, x + cx + 1});
            }
            for (size_t k = 1; k < runs.size(); ++k) {
                double gap = darkest(r, runs[k - 1].second, runs[k].first);
                double side = std::min(brightest(r, runs[k - 1].first, runs[k - 1].second),
                                       brightest(r, runs[k].first, runs[k].second));
                closed += gap > side - quarter;
            }
        }
        return closed;
    }
    SDL_Surface* canvas_ = nullptr;
    std::vector<Uint16> shown_;
};

// Whether pixel (x, y) of c's cell is a letter pixel (not plate, not see-through).
bool font_letter(int c, int x, int y) {
    static std::vector<bool> letters;  // read once: the searches look at every cell often
    if (letters.empty()) {
        SDL_Surface* f = DataFiles::get("font");
        for (int g = 0; g < 95; ++g)
            for (int yy = 0; yy < FONT_CELL_H; ++yy)
                for (int xx = 0; xx < FONT_CELL_W; ++xx) {
                    int fx = FONT_CELL_W * (g % FONT_CELLS_PER_ROW) + xx, fy = FONT_CELL_H * (g / FONT_CELLS_PER_ROW) + yy;
                    letters.push_back(!is_key(f, fx, fy) && grey(f, fx, fy) >= 128);
                }
    }
    return letters[((c - 32) * FONT_CELL_H + y) * FONT_CELL_W + x];
}

// The display blends five canvas columns into two, so a glyph looks
// different at each of the five columns it may start at (x mod 5): text steps
// 16 a character, one more than a multiple of five, and meets all five in a
// line. At every one each gap inside a letter stays open.
TEST_F(Shown, EveryGlyphKeepsItsGapsOpenAtEveryColumnPhase) {
    int closed_cases = 0;
    std::string closed_glyphs;
    for (int c = 33; c <= 126; ++c) {
        bool glyph_closed = false;
        for (int phase = 0; phase < 5; ++phase) {
            fill(0);
            int x = 200 + phase, y = 200;
            char text[2] = {char(c), 0};
            gfx_draw_text(int16_t(x), int16_t(y), text);
            present();
            int closed = closed_gaps(x, y, [c](int cx, int cy) { return font_letter(c, cx, cy); });
            closed_cases += closed > 0;
            glyph_closed = glyph_closed || closed > 0;
        }
        if (glyph_closed) closed_glyphs += char(c);
    }
    EXPECT_EQ(closed_cases, 0) << "of 94 x 5; glyphs with a closed gap: " << closed_glyphs;
}

// The pitch of text on the display stays 16 canvas columns: 6 or 7 display
// pixels from one letter to the next.
TEST_F(Shown, LettersStandSixOrSevenDisplayPixelsApart) {
    fill(0);
    gfx_draw_text(100, 200, "IIIIIIIIII");
    present();
    int r = 200 * 2 / 5 + 5;
    std::vector<int> starts;
    for (int j = 1; j < GFX_DISPLAY_W; ++j)
        if (grey_at(j, r) > 128 && grey_at(j - 1, r) <= 128) starts.push_back(j);
    ASSERT_EQ(starts.size(), 10u);
    for (size_t k = 1; k < starts.size(); ++k) {
        int step = starts[k] - starts[k - 1];
        EXPECT_TRUE(step == 6 || step == 7) << step;
    }
}

// Where a glyph of the font lies in a picture: the top-left corner of a
// 16x32 cell whose letter pixels match c's exactly, letters in the picture
// being the font's letter colour; -1, -1 when none.
std::pair<int, int> find_glyph(SDL_Surface* pic, int c, int x0, int y0, int x1, int y1) {
    SDL_Surface* f = DataFiles::get("font");
    Uint16 letter = 0;
    for (int y = 0; y < 32 && !letter; ++y)
        for (int x = 0; x < 16 && !letter; ++x)
            if (font_letter('H', x, y)) letter = pixel_at(f, FONT_CELL_W * (('H' - 32) % 14) + x, FONT_CELL_H * (('H' - 32) / 14) + y);
    SDL_LockSurface(pic);
    const Uint16* px = static_cast<const Uint16*>(pic->pixels);
    int pitch = pic->pitch / 2;
    for (int y = y0; y + FONT_CELL_H <= y1; ++y)
        for (int x = x0; x + FONT_CELL_W <= x1; ++x) {
            bool same = true;
            for (int cy = 0; cy < FONT_CELL_H && same; ++cy)
                for (int cx = 0; cx < FONT_CELL_W && same; ++cx)
                    same = font_letter(c, cx, cy) == (px[(y + cy) * pitch + x + cx] == letter);
            if (same) {
                SDL_UnlockSurface(pic);
                return {x, y};
            }
        }
    SDL_UnlockSurface(pic);
    return {-1, -1};
}

// The keyboard: ten keys of one cap, four rows, all in the picture with the
// same margin to its frame on every side; every label is the font's, and
// read at both places the name entry draws it, no gap of a label closes.
TEST_F(Shown, KeyboardKeysHaveEqualMarginsAndLabelsThatStayOpen) {
    SDL_Surface* k = get("keyboard");
    ASSERT_NE(k, nullptr);
    Uint16 frame = pixel_at(k, 0, k->h / 2), back = pixel_at(k, 5, 5);
    ASSERT_NE(frame, back);
    // the frame's depth, then the caps' reach on each side
    int depth = 0;
    while (pixel_at(k, depth, k->h / 2) == frame) ++depth;
    int left = k->w, right = 0, top = k->h, bottom = 0;
    for (int y = depth; y < k->h - depth; ++y)
        for (int x = depth; x < k->w - depth; ++x)
            if (pixel_at(k, x, y) != back) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    int m = left - depth;
    EXPECT_GE(m, 2);
    EXPECT_EQ(k->w - depth - 1 - right, m) << "right margin";
    EXPECT_EQ(top - depth, m) << "top margin";
    EXPECT_EQ(k->h - depth - 1 - bottom, m) << "bottom margin";
    // every key inside its own touch cell: a key's cap is 46 wide, 45 high
    for (int col = 1; col < 10; ++col)
        for (int y = depth; y < k->h - depth; ++y)
            if (col != 8 || y < 3 * k->h / 4) {  // the space bar spans two cells
                EXPECT_EQ(pixel_at(k, col * k->w / 10, y), back) << col;
            }
    for (int row = 1; row < 4; ++row)
        for (int x = depth; x < k->w - depth; ++x) EXPECT_EQ(pixel_at(k, x, row * k->h / 4), back) << row;
    // one keycap: the same colours at the same place of every key
    int kw = k->w / 10, kh = k->h / 4;
    for (int key = 1; key < 40; ++key) {
        if (key == 38) continue;  // the space bar's second half
        int kx = key % 10 * kw, ky = key / 10 * kh;
        for (auto at : {std::make_pair(m + depth + 3, m + depth + 3), std::make_pair(m + depth + 1, kh / 2)})
            EXPECT_EQ(pixel_at(k, kx + at.first, ky + at.second), pixel_at(k, at.first, at.second)) << "key " << key;
    }
    const char* labels[40] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Q", "W", "E", "R",
                              "T", "Y", "U", "I", "O", "P", "A", "S", "D", "F", "G", "H", "J", "K",
                              "L", "OK", "Z", "X", "C", "V", "B", "N", "M", "SPC", "", "<-"};
    for (int top_y : {185, 315}) {
        fill(0);
        blit("keyboard", 185, top_y);
        present();
        for (int key = 0; key < 40; ++key) {
            int span = labels[key][0] == 'S' ? 2 : 1;
            int kx = key % 10 * kw, ky = key / 10 * kh;
            for (int n = 0; labels[key][n]; ++n) {
                int c = labels[key][n];
                auto at = find_glyph(k, c, kx, ky, std::min(k->w, kx + span * kw), ky + kh);
                ASSERT_GE(at.first, 0) << "label " << labels[key] << " of key " << key;
                int x = 185 + at.first, y = top_y + at.second;
                EXPECT_EQ(closed_gaps(x, y, [c](int cx, int cy) { return font_letter(c, cx, cy); }), 0)
                    << "'" << char(c) << "' of key " << key << " at y " << top_y;
            }
        }
    }
}

const char* const LONGEST_MESSAGE = "CONGRATULATIONS, BEST RESULT : 128000";

// The message window sits within the field, centred on it, and its text
// stands on a near-opaque band: 7:1 against it over every mode's field,
// whatever the cells behind hold (the palest element everywhere).
TEST_F(Shown, MessageWindowIsCentredOnTheFieldAndItsTextStandsOnADarkBand) {
    SDL_Surface* w = get("window");
    Box b = opaque_box(w);
    EXPECT_LE(b.x1 - b.x0, 576);
    EXPECT_GE(75 + b.x0, FIELD_LEFT + 7);
    EXPECT_LE(75 + b.x1, FIELD_RIGHT - 7);
    // within two display pixels of the field's middle
    EXPECT_LE(std::abs(2 * (75 + (b.x0 + b.x1) / 2) - 2 * FIELD_MIDDLE), 2 * 5);
    EXPECT_GE(w->h, 32 + 16);
    EXPECT_LE(210 + w->h, 600);
    ASSERT_EQ(SDL_SetAlpha(w, SDL_SRCALPHA | SDL_RLEACCEL, 200), 0);
    EXPECT_TRUE(has_key(w));
    int n = int(std::strlen(LONGEST_MESSAGE));
    int tx = 75 + w->w / 2 - 8 * n, ty = 210 + w->h / 2 - 16;
    EXPECT_GE(tx - 8, FIELD_LEFT + 7) << "the longest message stays inside the field";
    EXPECT_LE(tx + 16 * n + 8, FIELD_RIGHT - 7);
    double letter = 0, worst = 1e9;
    for (const char* back : {"background0", "background1", "background2"}) {
        blit(back, 0, 0);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 7; ++r) {
                blit("element3", 32 + 128 * c, 527 - 64 * r);
                blit("element3", 80 + 128 * c, 527 - 64 * r);
            }
        gfx_message_window(75, 210, LONGEST_MESSAGE);
        present();
        // the band's display pixels clear of the letters' blends: its ends
        // and the middle of every space
        std::vector<int> cols = {(tx - 8) * 2 / 5 + 1, (tx + 16 * n + 8) * 2 / 5 - 2};
        for (int k = 0; k < n; ++k)
            if (LONGEST_MESSAGE[k] == ' ') cols.push_back((tx + 16 * k + 8) * 2 / 5);
        double band = 0;
        for (int r = ty * 2 / 5 + 1; r < (ty + 32) * 2 / 5 - 1; ++r)
            for (int j : cols) band = std::max(band, luminance565(shown(j, r)));
        for (int j = tx * 2 / 5; j < (tx + 16 * n) * 2 / 5; ++j)
            letter = std::max(letter, luminance565(shown(j, (ty + 14) * 2 / 5)));
        worst = std::min(worst, contrast(letter, band));
        SCOPED_TRACE(back);
        EXPECT_GE(contrast(letter, band), 7.0);
    }
    std::printf("message text against its band: %.1f:1 at worst\n", worst);
}

// The cursor's inside is a neutral near-black, the same in both frames: the
// rings alone blink.
TEST_F(DataFiles, CursorFillsAreNeutralNearBlackAndTheSameInBothFrames) {
    SDL_Surface* c0 = get("cursor0");
    SDL_Surface* c1 = get("cursor1");
    ASSERT_TRUE(c0 && c1);
    int differ = 0;
    for (int y = 14; y < c0->h - 14; ++y)
        for (int x = 14; x < c0->w - 14; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(pixel_at(c0, x, y), c0->format, &r, &g, &b);
            EXPECT_LT(std::max({r, g, b}), 32) << x << "," << y;
            EXPECT_LE(std::max({r, g, b}) - std::min({r, g, b}), 8) << "neutral at " << x << "," << y;
            differ += pixel_at(c0, x, y) != pixel_at(c1, x, y);
        }
    EXPECT_EQ(differ, 0);
    int rings = 0;
    for (int x = 0; x < c0->w; ++x) rings += pixel_at(c0, x, 5) != pixel_at(c1, x, 5);
    EXPECT_GT(rings, c0->w / 2) << "the rings differ";
}

// Each player's marker is mostly that player's own colour, the two far apart
// in hue; a player pushed off the bottom (marker at y 527) leaves nothing
// of it on the canvas.
TEST_F(DataFiles, MarkersAreEachPlayersOwnColourAndLeaveNoSliverOffTheField) {
    double hue[2];
    for (int p = 0; p < 2; ++p) {
        SDL_Surface* m = get(p == 0 ? "marker0" : "marker1");
        ASSERT_NE(m, nullptr);
        Box b = opaque_box(m);
        EXPECT_GE(527 + b.y0, 600) << "pushed off, nothing shows";
        std::vector<std::pair<double, double>> colours;  // hue and chroma of every opaque pixel
        for (int y = 0; y < m->h; ++y)
            for (int x = 0; x < m->w; ++x) {
                if (is_key(m, x, y)) continue;
                Uint8 r, g, bl;
                SDL_GetRGB(pixel_at(m, x, y), m->format, &r, &g, &bl);
                double a = r - 0.5 * (g + bl), c = 0.866 * (g - bl);
                colours.push_back({std::atan2(c, a), std::hypot(a, c)});
            }
        std::sort(colours.begin(), colours.end(),
                  [](const std::pair<double, double>& u, const std::pair<double, double>& v) { return u.second > v.second; });
        hue[p] = colours[colours.size() / 4].first;
        int own = 0;
        for (auto& c : colours) own += c.second > 60 && std::fabs(std::remainder(c.first - hue[p], 2 * M_PI)) < 0.5;
        EXPECT_GT(own, int(colours.size()) / 2) << "player " << p + 1;
        EXPECT_GE((b.x1 - b.x0) * (b.y1 - b.y0), 30 * 20) << "big enough to see at a glance";
    }
    EXPECT_GT(std::fabs(std::remainder(hue[0] - hue[1], 2 * M_PI)), 1.5) << "hues apart";
}

// The menu's highlighted item, "= ITEM =", keeps its marks four display
// pixels or more clear of the panel's border, for every item.
TEST_F(Shown, MenuHighlightMarksStayClearOfThePanelBorder) {
    const char* items[] = {"CONTINUE LAST GAME", "NEW ARCADE GAME", "NEW TACTIC GAME", "MULTIPLAYER",
                           "HALL OF FAME", "HELP", "EXIT"};
    int nearest = 1000;
    for (int i = 0; i < 7; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "= %s =", items[i]);
        int n = int(std::strlen(text)), x = 332 - 8 * n, y = 285 + 36 * i;
        blit("splash", 0, 0);
        present();
        std::vector<Uint16> plain = shown_;
        gfx_draw_text(int16_t(x), int16_t(y), text);
        present();
        // the marks' upper bar, the rows where the '=' has its letter pixels
        int cy = 0;
        while (!font_letter('=', 8, cy)) ++cy;
        int r = (y + cy + 1) * 2 / 5 + 1;
        Uint16 face = plain[r * GFX_DISPLAY_W + 332 * 2 / 5];
        auto like_face = [&](int j) {
            Uint16 v = plain[r * GFX_DISPLAY_W + j];
            return std::fabs(grey565(v) - grey565(face)) < 12;
        };
        int first = -1, last = -1;
        for (int j = x * 2 / 5; j < (x + 16 * n) * 2 / 5 + 1; ++j)
            if (grey_at(j, r) > 128) {
                if (first < 0) first = j;
                last = j;
            }
        ASSERT_GE(first, 0);
        int clear_left = 0, clear_right = 0;
        while (first - 1 - clear_left >= 0 && like_face(first - 1 - clear_left)) ++clear_left;
        while (last + 1 + clear_right < GFX_DISPLAY_W && like_face(last + 1 + clear_right)) ++clear_right;
        EXPECT_GE(clear_left, 4) << text;
        EXPECT_GE(clear_right, 4) << text;
        nearest = std::min({nearest, clear_left, clear_right});
    }
    std::printf("menu highlight: %d display pixels clear of the border at least\n", nearest);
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

// The help screen centres each line by its stored length: a block's lines
// share one length, so the block comes out aligned; a title stands alone or
// heads its block. Key tables start their second column at one place.
TEST(HelpText, BlocksAreAlignedAndTablesHaveTwoColumns) {
    std::vector<std::string> lines = read_help_lines();
    ASSERT_GE(lines.size(), 19u);
    std::vector<std::vector<std::string>> blocks(1);
    for (const std::string& line : lines) {
        if (line == "\n") {
            if (!blocks.back().empty()) blocks.emplace_back();
        } else {
            blocks.back().push_back(line);
        }
    }
    int tables = 0;
    for (std::vector<std::string> block : blocks) {
        if (block.size() < 2) continue;
        const std::string& head = block[0];
        if (head.compare(0, 2, "- ") == 0) block.erase(block.begin());
        SCOPED_TRACE(block[0]);
        int second = -1;
        for (const std::string& line : block) {
            EXPECT_EQ(line.size(), block[0].size()) << line;
            size_t lead = line.find(" ..");
            if (lead == std::string::npos) {
                continue;
            }
            size_t value = line.find_first_not_of(". ", lead);
            ASSERT_NE(value, std::string::npos) << line;
            // numbers are set flush right: compare where their column ends
            bool number = line[value] == '+';
            int at = number ? static_cast<int>(line.find_last_not_of(" \n")) : static_cast<int>(value);
            if (second < 0) second = at;
            EXPECT_EQ(at, second) << line;
        }
        tables += second >= 0;
    }
    EXPECT_GE(tables, 3) << "scoring, handheld and keyboard tables";
}

}  // namespace
