/*
 * Keeps the settings in one static record: loading fills it from the file, the setters change it
 * in memory alone, and another load discards their changes.
 */
#include "settings.h"

#include <cstdio>

#include "file_io.h"

const char CFG_FILE_NAME[] = "config.tlvr";

static Settings settings = {1, 1, 0, 0};

// Wraps modulo 256 into the signed range: 200 becomes -56, still nonzero, but 256 becomes 0, which
// is off.
static int8_t low_bits(int value) { return int8_t(uint8_t(value)); }

// A line that does not fit its pattern, or is missing, keeps the setting's default.
static void read_setting(FILE *f, const char *pattern, int8_t &setting)
{
    char line[CFG_LINE_SIZE];
    int value;
    if (fgets(line, sizeof line, f) && sscanf(line, pattern, &value) == 1)
        setting = low_bits(value);
}

int cfg_load()
{
    settings = Settings{1, 1, 0, 0};
    FILE *f = file_open_regular(persist_path(CFG_FILE_NAME));
    if (!f)
        return 0;
    // Each call uses up one line even without a match, so the calls must keep the file's order.
    read_setting(f, "SOUND=%d", settings.sound);
    read_setting(f, "MUSIC=%d", settings.music);
    read_setting(f, "FULLSCREEN=%d", settings.fullscreen);
    read_setting(f, "TOUCH=%d", settings.touch);
    fclose(f);
    return 1;
}

int8_t cfg_sound() { return settings.sound; }
int8_t cfg_music() { return settings.music; }
int8_t cfg_touch() { return settings.touch; }
void cfg_set_sound(int value) { settings.sound = low_bits(value); }
void cfg_set_music(int value) { settings.music = low_bits(value); }
