#include "gfx/text.h"

#include "gfx/gfx.h"
#include "gfx/text_internal.h"

#include "gfx/gfx_internal.h"

#include <algorithm>
#include <cstring>

BonusText bonus_text;
uint16_t bonus_wave_phase;
const int16_t wave_offsets[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3, -2, -1};

static const char *const BONUS_TEXTS[5] = {
    "COMBO +10", "BIG COMBO +20", "MEGA COMBO +40", "FIELD MASTERED +100", "NEW BROOM",
};

// The font's rows of cells as pictures of their own. SDL draws a keyed
// picture from runs of its pixels, and a glyph taken from the middle of the
// whole font first walks the runs of every row above it; from its own row it
// starts at once. The glyphs are the same.
constexpr int FONT_ROWS_MAX = 8;

struct FontRows {
    SDL_Surface *of; // the font they were copied from, held until they are forgotten
    int count;
    SDL_Surface *row[FONT_ROWS_MAX];
};

static FontRows font_rows;

static void forget_font_rows()
{
    for (int i = 0; i < font_rows.count; i++)
        SDL_FreeSurface(font_rows.row[i]);
    SDL_FreeSurface(font_rows.of); // null is let pass
    font_rows = FontRows{};
}

static SDL_Surface *copy_font_row(const SDL_Surface *font, int i)
{
    const SDL_PixelFormat *f = font->format;
    SDL_Surface *row = SDL_CreateRGBSurface(SDL_SWSURFACE, font->w, FONT_CELL_H, f->BitsPerPixel, f->Rmask,
                                            f->Gmask, f->Bmask, f->Amask);
    if (!row)
        return nullptr;
    for (int y = 0; y < FONT_CELL_H; y++)
        std::memcpy(static_cast<Uint8 *>(row->pixels) + y * row->pitch,
                    static_cast<const Uint8 *>(font->pixels) + (i * FONT_CELL_H + y) * font->pitch,
                    size_t(font->w) * f->BytesPerPixel);
    SDL_SetColorKey(row, SDL_SRCCOLORKEY | SDL_RLEACCEL, f->colorkey);
    encode_by_a_first_blit(row);
    return row;
}

void text_split_font()
{
    forget_font_rows();
    SDL_Surface *font = gfx.font;
    if (!font || !(font->flags & SDL_SRCCOLORKEY) || font->format->palette || SDL_LockSurface(font) < 0)
        return;
    int rows = std::min(font->h / FONT_CELL_H, FONT_ROWS_MAX);
    while (font_rows.count < rows && (font_rows.row[font_rows.count] = copy_font_row(font, font_rows.count)))
        font_rows.count++;
    SDL_UnlockSurface(font);
    font->refcount++; // a font freed and another made in its place never passes for it
    font_rows.of = font;
}

// Characters the font has no cell for (help lines and typed names may hold
// them) are drawn as a space.
static void draw_glyph(unsigned char c, int16_t x, int16_t y)
{
    if (c < 32 || c > 126)
        c = ' ';
    int8_t g = int8_t(c - 32);
    int row = g / FONT_CELLS_PER_ROW;
    SDL_Rect dst = {x, y, 0, 0};
    if (font_rows.of == gfx.font && row < font_rows.count) {
        SDL_Rect src = {Sint16(FONT_CELL_W * (g % FONT_CELLS_PER_ROW)), 0, FONT_CELL_W, FONT_CELL_H};
        SDL_BlitSurface(font_rows.row[row], &src, gfx.canvas, &dst);
        return;
    }
    SDL_Rect src = {Sint16(FONT_CELL_W * (g % FONT_CELLS_PER_ROW)), Sint16(FONT_CELL_H * row), FONT_CELL_W,
                    FONT_CELL_H};
    SDL_BlitSurface(gfx.font, &src, gfx.canvas, &dst);
}

void gfx_draw_text(int16_t x, int16_t y, const char *text)
{
    for (int k = 0; text[k]; k++)
        draw_glyph(static_cast<unsigned char>(text[k]), int16_t(x + FONT_CELL_W * k), y);
}

void gfx_draw_text_centred(int16_t cx, int16_t y, const char *text)
{
    gfx_draw_text(int16_t(cx - 8 * int(std::strlen(text))), y, text);
}

void gfx_draw_wave_text(int16_t x, int16_t y, const char *text, int16_t phase)
{
    for (int k = 0; text[k]; k++) {
        int16_t step = int16_t(phase + k);
        draw_glyph(static_cast<unsigned char>(text[k]), int16_t(x + FONT_CELL_W * k),
                   int16_t(y + wave_offsets[step & 15]));
    }
}

void bonus_text_start(int message, int16_t x, int16_t y)
{
    bonus_text.frames_left = BONUS_TEXT_FRAMES;
    bonus_text.text_index = int16_t(message - 7);
    bonus_text.x = x;
    bonus_text.y = y;
}

void bonus_text_step()
{
    if (bonus_text.frames_left > 0) {
        bonus_text.y = int16_t(bonus_text.y - BONUS_TEXT_RISE);
        bonus_text.frames_left--;
    }
}

const char *bonus_text_of(int text_index)
{
    return text_index >= 1 && text_index <= 5 ? BONUS_TEXTS[text_index - 1] : nullptr;
}

void bonus_text_draw()
{
    if (bonus_text.frames_left <= 0)
        return;
    const char *text = bonus_text_of(bonus_text.text_index);
    if (text)
        gfx_draw_wave_text(bonus_text.x, bonus_text.y, text, int16_t(bonus_wave_phase));
    bonus_wave_phase = uint16_t((bonus_wave_phase + 1) % 16);
}

// The colour of the font's dark plate round every letter.
static const Uint8 FONT_PLATE_RGB[3] = {24, 14, 36};

// The band under a message: the font's own plate, half a character wider on
// either side, so the text reads the same over every field and a long
// message may run past the window's sides.
static void draw_text_band(int16_t x, int16_t y, int16_t n)
{
    SDL_Rect band = {Sint16(x - FONT_CELL_W / 2), y, Uint16(FONT_CELL_W * (n + 1)), FONT_CELL_H};
    const Uint8 *c = FONT_PLATE_RGB;
    SDL_FillRect(gfx.canvas, &band, SDL_MapRGB(gfx.canvas->format, c[0], c[1], c[2]));
}

void gfx_message_window(int16_t x, int16_t y, const char *text)
{
    SDL_Rect dst = {x, y, 0, 0};
    SDL_BlitSurface(gfx.window, nullptr, gfx.canvas, &dst);
    int16_t n = int16_t(std::strlen(text));
    int16_t tx = int16_t(x + gfx.window->w / 2 - 8 * n), ty = int16_t(y + gfx.window->h / 2 - 16);
    draw_text_band(tx, ty, n);
    gfx_draw_text(tx, ty, text);
}
