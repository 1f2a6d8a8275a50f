// A picture as a file may decode to, in any of SDL's formats, for the tests
// of what the game makes of pictures.
#pragma once
#include <SDL.h>

// w x h pixels in this format, every row its own byte pattern; at 8 bits a
// palette of 256 different colours. Null when SDL has no memory for it.
inline SDL_Surface *test_picture(int w, int h, int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, r, g, b, a);
    if (!s)
        return nullptr;
    if (bits == 8) {
        SDL_Color colours[256];
        for (int i = 0; i < 256; i++)
            colours[i] = {Uint8(i), Uint8(255 - i), Uint8(i * 37), 0};
        SDL_SetColors(s, colours, 0, 256);
    }
    for (int y = 0; y < h; y++)
        for (int x = 0; x < s->pitch; x++)
            static_cast<Uint8 *>(s->pixels)[y * s->pitch + x] = Uint8(x * 13 + y * 101 + (x * y) % 7);
    return s;
}
