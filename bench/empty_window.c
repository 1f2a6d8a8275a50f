/* The least a program does to show the game's window: SDL's video started,
 * the same 960x720 window at the desktop's own depth, cleared and shown once.
 * The game's start-up is measured against it (rest_run.sh). */
#include <SDL.h>

int main(void)
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    const SDL_VideoInfo *info = SDL_GetVideoInfo();
    int bpp = info && !info->vfmt->palette && (info->vfmt->BitsPerPixel == 16 || info->vfmt->BitsPerPixel == 32)
                  ? info->vfmt->BitsPerPixel
                  : 16;
    SDL_Surface *screen = SDL_SetVideoMode(960, 720, bpp, SDL_SWSURFACE | SDL_ASYNCBLIT);
    if (!screen)
        return 1;
    SDL_FillRect(screen, NULL, 0);
    SDL_UpdateRect(screen, 0, 0, 0, 0);
    SDL_Quit();
    return 0;
}
