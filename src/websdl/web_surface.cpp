// The browser build's surfaces: every picture, the canvas and the display
// live in the program's own memory as RGB565, blitted with the same
// arithmetic as SDL 1.2's own 16-bit blitters (colour key, per-surface alpha
// with five-bit weights, clipping), so the display holds the same bytes as on
// the desktop. Pictures are decoded here too (stb_image), as SDL_image and
// SDL_DisplayFormat give them on a 16-bit display.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "websdl/web_system.h"

static SDL_PixelFormat *new_format_565()
{
    SDL_PixelFormat *f = static_cast<SDL_PixelFormat *>(std::calloc(1, sizeof(SDL_PixelFormat)));
    if (!f)
        return nullptr;
    f->BitsPerPixel = 16;
    f->BytesPerPixel = 2;
    f->Rloss = 3, f->Gloss = 2, f->Bloss = 3, f->Aloss = 8;
    f->Rshift = 11, f->Gshift = 5, f->Bshift = 0;
    f->Rmask = 0xF800, f->Gmask = 0x07E0, f->Bmask = 0x001F;
    f->alpha = SDL_ALPHA_OPAQUE;
    return f;
}

// Only RGB565 is ever asked for: the display, the canvas, the pictures.
SDL_Surface *SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask,
                                  Uint32 Gmask, Uint32 Bmask, Uint32)
{
    if (depth != 16 || Rmask != 0xF800 || Gmask != 0x07E0 || Bmask != 0x001F || width < 0 || height < 0) {
        SDL_SetError("only RGB565 surfaces");
        return nullptr;
    }
    SDL_Surface *s = static_cast<SDL_Surface *>(std::calloc(1, sizeof(SDL_Surface)));
    if (!s)
        return nullptr;
    s->format = new_format_565();
    s->w = width;
    s->h = height;
    s->pitch = Uint16((width * 2 + 3) & ~3); // SDL keeps rows to whole 32-bit words
    s->pixels = std::calloc(size_t(s->pitch) * size_t(height ? height : 1), 1);
    s->flags = flags & SDL_SWSURFACE;
    s->refcount = 1;
    SDL_SetClipRect(s, nullptr);
    if (!s->format || !s->pixels) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void SDL_FreeSurface(SDL_Surface *s)
{
    if (!s || --s->refcount > 0)
        return;
    std::free(s->pixels);
    std::free(s->format);
    std::free(s);
}

SDL_bool SDL_SetClipRect(SDL_Surface *s, const SDL_Rect *rect)
{
    if (!s)
        return SDL_FALSE;
    SDL_Rect full = {0, 0, Uint16(s->w), Uint16(s->h)};
    if (!rect) {
        s->clip_rect = full;
        return SDL_TRUE;
    }
    int x1 = rect->x > 0 ? rect->x : 0, y1 = rect->y > 0 ? rect->y : 0;
    int x2 = rect->x + rect->w < s->w ? rect->x + rect->w : s->w;
    int y2 = rect->y + rect->h < s->h ? rect->y + rect->h : s->h;
    s->clip_rect.x = Sint16(x1);
    s->clip_rect.y = Sint16(y1);
    s->clip_rect.w = Uint16(x2 > x1 ? x2 - x1 : 0);
    s->clip_rect.h = Uint16(y2 > y1 ? y2 - y1 : 0);
    return s->clip_rect.w && s->clip_rect.h ? SDL_TRUE : SDL_FALSE;
}

int SDL_LockSurface(SDL_Surface *s)
{
    s->locked++;
    return 0;
}

void SDL_UnlockSurface(SDL_Surface *s)
{
    if (s->locked > 0)
        s->locked--;
}

Uint32 SDL_MapRGB(const SDL_PixelFormat *const f, const Uint8 r, const Uint8 g, const Uint8 b)
{
    return Uint32((r >> f->Rloss) << f->Rshift | (g >> f->Gloss) << f->Gshift | (b >> f->Bloss) << f->Bshift);
}

int SDL_SetColorKey(SDL_Surface *s, Uint32 flag, Uint32 key)
{
    if (flag & SDL_SRCCOLORKEY) {
        s->flags |= SDL_SRCCOLORKEY;
        s->format->colorkey = key;
        if (flag & SDL_RLEACCEL)
            s->flags |= SDL_RLEACCELOK;
        else
            s->flags &= ~SDL_RLEACCELOK;
    } else {
        s->flags &= ~(SDL_SRCCOLORKEY | SDL_RLEACCELOK);
        s->format->colorkey = 0;
    }
    return 0;
}

int SDL_SetAlpha(SDL_Surface *s, Uint32 flag, Uint8 value)
{
    if (flag & SDL_SRCALPHA) {
        s->flags |= SDL_SRCALPHA;
        s->format->alpha = value;
        if (flag & (SDL_RLEACCEL | SDL_RLEACCELOK))
            s->flags |= SDL_RLEACCELOK;
        else
            s->flags &= ~SDL_RLEACCELOK;
    } else {
        s->flags &= ~SDL_SRCALPHA;
        s->format->alpha = SDL_ALPHA_OPAQUE;
    }
    return 0;
}

// Every surface already has the display's format: a copy keeps key and alpha.
SDL_Surface *SDL_DisplayFormat(SDL_Surface *s)
{
    SDL_Surface *copy = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!copy)
        return nullptr;
    for (int y = 0; y < s->h; y++)
        std::memcpy(static_cast<Uint8 *>(copy->pixels) + y * copy->pitch,
                    static_cast<Uint8 *>(s->pixels) + y * s->pitch, size_t(s->w) * 2);
    if (s->flags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(copy, SDL_SRCCOLORKEY | (s->flags & SDL_RLEACCELOK), s->format->colorkey);
    if (s->flags & SDL_SRCALPHA)
        SDL_SetAlpha(copy, SDL_SRCALPHA | (s->flags & SDL_RLEACCELOK), s->format->alpha);
    return copy;
}

// ---- blits ----

static Uint16 *row_of(SDL_Surface *s, int x, int y)
{
    return reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch) + x;
}

// SDL's 50% blend of two RGB565 pixels.
static inline Uint16 blend_half(Uint32 s, Uint32 d)
{
    return Uint16((((s & 0xF7DE) + (d & 0xF7DE)) >> 1) + (s & d & 0x0821));
}

// SDL's per-surface alpha on RGB565: green moved to the high half, all three
// weighed at once with a five-bit alpha.
static inline Uint16 blend_565(Uint32 s, Uint32 d, Uint32 alpha5)
{
    s = (s | s << 16) & 0x07E0F81F;
    d = (d | d << 16) & 0x07E0F81F;
    d += (s - d) * alpha5 >> 5;
    d &= 0x07E0F81F;
    return Uint16(d | d >> 16);
}

static void blit_rows(SDL_Surface *src, const SDL_Rect &sr, SDL_Surface *dst, const SDL_Rect &dr)
{
    const bool keyed = src->flags & SDL_SRCCOLORKEY;
    const Uint32 key = src->format->colorkey;
    const bool blended = (src->flags & SDL_SRCALPHA) && src->format->alpha != SDL_ALPHA_OPAQUE;
    const Uint32 alpha = src->format->alpha;
    const Uint32 alpha5 = alpha >> 3;
    for (int y = 0; y < sr.h; y++) {
        const Uint16 *in = row_of(src, sr.x, sr.y + y);
        Uint16 *out = row_of(dst, dr.x, dr.y + y);
        if (!keyed && !blended) {
            std::memmove(out, in, size_t(sr.w) * 2);
            continue;
        }
        for (int x = 0; x < sr.w; x++) {
            Uint32 p = in[x];
            if (keyed && p == key)
                continue;
            if (!blended)
                out[x] = Uint16(p);
            else if (alpha == 128)
                out[x] = blend_half(p, out[x]);
            else
                out[x] = blend_565(p, out[x], alpha5);
        }
    }
}

// One axis of the source rectangle clipped to its surface: a part before 0
// moves the destination on by as much.
static void clip_to_source(int &pos, int &len, Sint16 &dst_pos, int size)
{
    if (pos < 0) {
        len += pos;
        dst_pos = Sint16(dst_pos - pos);
        pos = 0;
    }
    int room = size - pos;
    if (room < len)
        len = room;
}

// One axis of the destination clipped to the clip rectangle: a part before
// it moves the source on by as much.
static void clip_to_clip_rect(Sint16 &dst_pos, int &len, int &src_pos, int clip_pos, int clip_len)
{
    int d = clip_pos - dst_pos;
    if (d > 0) {
        len -= d;
        dst_pos = Sint16(dst_pos + d);
        src_pos += d;
    }
    d = dst_pos + len - clip_pos - clip_len;
    if (d > 0)
        len -= d;
}

// SDL_UpperBlit's clipping: the source to its surface, then the destination
// to the clip rectangle; the destination rectangle tells what was drawn.
int SDL_UpperBlit(SDL_Surface *src, SDL_Rect *srcrect, SDL_Surface *dst, SDL_Rect *dstrect)
{
    if (!src || !dst) {
        SDL_SetError("SDL_UpperBlit: passed a NULL surface");
        return -1;
    }
    SDL_Rect fulldst;
    if (!dstrect) {
        fulldst.x = fulldst.y = 0;
        dstrect = &fulldst;
    }
    int srcx, srcy, w, h;
    if (srcrect) {
        srcx = srcrect->x;
        w = srcrect->w;
        clip_to_source(srcx, w, dstrect->x, src->w);
        srcy = srcrect->y;
        h = srcrect->h;
        clip_to_source(srcy, h, dstrect->y, src->h);
    } else {
        srcx = srcy = 0;
        w = src->w;
        h = src->h;
    }
    const SDL_Rect &clip = dst->clip_rect;
    clip_to_clip_rect(dstrect->x, w, srcx, clip.x, clip.w);
    clip_to_clip_rect(dstrect->y, h, srcy, clip.y, clip.h);
    if (w > 0 && h > 0) {
        SDL_Rect sr = {Sint16(srcx), Sint16(srcy), Uint16(w), Uint16(h)};
        dstrect->w = Uint16(w);
        dstrect->h = Uint16(h);
        blit_rows(src, sr, dst, *dstrect);
        return 0;
    }
    dstrect->w = dstrect->h = 0;
    return 0;
}

int SDL_FillRect(SDL_Surface *dst, SDL_Rect *dstrect, Uint32 color)
{
    SDL_Rect r = dst->clip_rect;
    if (dstrect) {
        int x1 = dstrect->x > r.x ? dstrect->x : r.x;
        int y1 = dstrect->y > r.y ? dstrect->y : r.y;
        int x2 = dstrect->x + dstrect->w < r.x + r.w ? dstrect->x + dstrect->w : r.x + r.w;
        int y2 = dstrect->y + dstrect->h < r.y + r.h ? dstrect->y + dstrect->h : r.y + r.h;
        if (x2 <= x1 || y2 <= y1) {
            dstrect->w = dstrect->h = 0;
            return 0;
        }
        r = {Sint16(x1), Sint16(y1), Uint16(x2 - x1), Uint16(y2 - y1)};
        *dstrect = r;
    }
    for (int y = 0; y < r.h; y++) {
        Uint16 *out = row_of(dst, r.x, r.y + y);
        for (int x = 0; x < r.w; x++)
            out[x] = Uint16(color);
    }
    return 0;
}

// ---- pictures ----

static Uint32 be32(const Uint8 *p) { return Uint32(p[0]) << 24 | Uint32(p[1]) << 16 | Uint32(p[2]) << 8 | p[3]; }

struct PngKey {
    bool keyed;
    Uint8 r, g, b;
};

// SDL_image keeps a colour key for a paletted PNG whose transparency table
// has exactly one fully transparent entry (the rest opaque), and for a
// truecolour PNG's transparent colour; any other transparency is dropped.
static PngKey png_colour_key(const Uint8 *data, size_t size)
{
    PngKey none = {false, 0, 0, 0};
    if (size < 33 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0)
        return none;
    const Uint8 colour_type = data[25];
    const Uint8 *palette = nullptr;
    size_t palette_size = 0;
    for (size_t at = 8; at + 12 <= size;) {
        Uint32 length = be32(data + at);
        const Uint8 *type = data + at + 4, *body = data + at + 8;
        if (length > size - at - 12)
            return none;
        if (std::memcmp(type, "PLTE", 4) == 0) {
            palette = body;
            palette_size = length / 3;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            if (colour_type == 3) {
                int t = -1;
                Uint32 j = 0;
                for (; j < length; j++) {
                    if (body[j] == 0) {
                        if (t >= 0)
                            break;
                        t = int(j);
                    } else if (body[j] != 255) {
                        break;
                    }
                }
                if (j != length || t < 0 || size_t(t) >= palette_size || !palette)
                    return none;
                return {true, palette[3 * t], palette[3 * t + 1], palette[3 * t + 2]};
            }
            if (colour_type == 2 && length >= 6) // 16-bit samples: SDL_image keeps the low byte
                return {true, body[1], body[3], body[5]};
            return none;
        } else if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) {
            return none;
        }
        at += 12 + length;
    }
    return none;
}

static SDL_Surface *decode_png(const Uint8 *data, size_t size)
{
    int w, h, channels;
    stbi_uc *rgba = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    if (!rgba) {
        SDL_SetError("not a picture");
        return nullptr;
    }
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (s) {
        for (int y = 0; y < h; y++) {
            Uint16 *out = row_of(s, 0, y);
            const stbi_uc *in = rgba + size_t(y) * size_t(w) * 4;
            for (int x = 0; x < w; x++)
                out[x] = Uint16(SDL_MapRGB(s->format, in[4 * x], in[4 * x + 1], in[4 * x + 2]));
        }
        PngKey key = png_colour_key(data, size);
        if (key.keyed)
            SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, key.r, key.g, key.b));
    }
    stbi_image_free(rgba);
    return s;
}

SDL_Surface *IMG_Load(const char *path)
{
    size_t size = 0;
    Uint8 *bytes = web_read_file(path, &size);
    if (!bytes) {
        SDL_SetError("cannot read the picture");
        return nullptr;
    }
    SDL_Surface *s = decode_png(bytes, size);
    std::free(bytes);
    return s;
}
