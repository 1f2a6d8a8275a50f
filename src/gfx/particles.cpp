/*
 * Keeps a fixed pool of spark bursts, in which a positive life marks a slot as in use. Spawning
 * fills a slot, each update moves its sparks and uses up one frame of life, and drawing only reads
 * the pool. A screen calls update once per frame, as speeds are per frame.
 */
#include "gfx/particles.h"
#include "gfx/particles_internal.h"

#include "gfx/gfx.h"
#include "rules/random.h"

ParticleBurst particle_bursts[MAX_BURSTS];

static int free_burst()
{
    for (int i = 0; i < MAX_BURSTS; i++)
        if (particle_bursts[i].life <= 0)
            return i;
    return 0; // all alive: the oldest slot is reused
}

void particles_spawn(int16_t x, int16_t y)
{
    ParticleBurst &b = particle_bursts[free_burst()];
    b.life = BURST_LIFE;
    for (int j = 0; j < SPARKS_PER_BURST; j++) {
        b.x[j] = x;
        b.y[j] = y;
        b.dx[j] = int16_t(20 - random_below(60));
        // Upward speeds of 16 to 30; at 30, with the pull of 4 a frame, a spark climbs 128 pixels
        // in 8 frames before falling.
        b.dy[j] = int16_t(random_below(15) - 30);
    }
}

void particles_update()
{
    for (ParticleBurst &b : particle_bursts) {
        if (b.life <= 0)
            continue;
        b.life--;
        for (int j = 0; j < SPARKS_PER_BURST; j++) {
            b.x[j] = int16_t(b.x[j] + b.dx[j]);
            b.y[j] = int16_t(b.y[j] + b.dy[j]);
            b.dy[j] = int16_t(b.dy[j] + SPARK_PULL);
        }
    }
}

void particles_draw()
{
    for (const ParticleBurst &b : particle_bursts) {
        if (b.life <= 0)
            continue;
        for (int j = 0; j < SPARKS_PER_BURST; j++) {
            // Chosen anew for every spark on every draw, so sparks flicker between the three
            // pictures.
            SDL_Surface *picture = gfx.particle[random_below(3)];
            SDL_Rect dst = {int16_t(b.x[j] - picture->w / 2), int16_t(b.y[j] - picture->h / 2), 0, 0};
            SDL_BlitSurface(picture, nullptr, gfx.canvas, &dst);
        }
    }
}
