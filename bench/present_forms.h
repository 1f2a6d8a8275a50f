// Every way of filling the 320x240 display from the 800x600 canvas that the
// presenter is measured against, on surfaces of the game's formats.
#pragma once
#include <SDL.h>

struct PresentBench {
    SDL_Surface *canvas;  // 800x600 RGB565, random pixels
    SDL_Surface *display; // 320x240 RGB565, 640-byte rows
};

extern PresentBench present_bench;

// Makes both surfaces (no display needed).
void present_bench_open();

struct PresentForm {
    const char *name;
    void (*frame)(); // one whole frame, canvas to display
};

extern const PresentForm PRESENT_FORMS[];
extern const int PRESENT_FORM_COUNT;
