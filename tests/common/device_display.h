// What the game is handed as its display, on the handheld and on a desktop:
// 320x240 RGB565 with 640-byte rows, the layout the presenter writes.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

inline void expect_device_display(const SDL_Surface *display)
{
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->w, 320);
    EXPECT_EQ(display->h, 240);
    EXPECT_EQ(display->pitch, 640);
    EXPECT_EQ(display->format->BitsPerPixel, 16);
    EXPECT_EQ(display->format->Rmask, 0xF800u);
    EXPECT_EQ(display->format->Gmask, 0x07E0u);
    EXPECT_EQ(display->format->Bmask, 0x001Fu);
}
