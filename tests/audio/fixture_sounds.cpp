#include "fixture_sounds.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Writer {
    std::vector<uint8_t> bytes;
    size_t at() const { return bytes.size(); }
    void u8(uint32_t v) { bytes.push_back(uint8_t(v)); }
    void u16(uint32_t v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v)
    {
        u16(v);
        u16(v >> 16);
    }
    void text(const char *s, size_t size)
    {
        for (size_t i = 0; i < size; i++)
            u8(i < strlen(s) ? uint8_t(s[i]) : 0);
    }
    void fill(uint8_t v, size_t count) { bytes.insert(bytes.end(), count, v); }
    void patch_u32(size_t pos, uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            bytes[pos + i] = uint8_t(v >> (8 * i));
    }
    void save(const char *path) const
    {
        FILE *f = fopen(path, "wb");
        if (!f)
            return;
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
};

} // namespace

void write_level_wav(const char *path, int16_t level, int frames)
{
    const int channels = 2, bytes_per_frame = 4;
    Writer w;
    w.text("RIFF", 4);
    w.u32(36 + frames * bytes_per_frame);
    w.text("WAVE", 4);
    w.text("fmt ", 4);
    w.u32(16);
    w.u16(1); // PCM
    w.u16(channels);
    w.u32(FIXTURE_RATE);
    w.u32(FIXTURE_RATE * bytes_per_frame);
    w.u16(bytes_per_frame);
    w.u16(16);
    w.text("data", 4);
    w.u32(frames * bytes_per_frame);
    for (int i = 0; i < frames * channels; i++)
        w.u16(uint16_t(level));
    w.save(path);
}

namespace {

constexpr int MODULE_SAMPLE_FRAMES = 1000;
constexpr int MODULE_SQUARE_PERIOD = 100;
constexpr int16_t MODULE_SQUARE_LEVEL = 8000;

void module_header(Writer &w)
{
    w.text("IMPM", 4);
    w.text("talvor test", 26);
    w.u16(0x1004); // row highlights
    w.u16(2);      // orders: pattern 0, end of song
    w.u16(0);      // instruments: none, cells name samples
    w.u16(1);      // samples
    w.u16(1);      // patterns
    w.u16(0x0214); // made with: signed samples need 0x200 or later
    w.u16(0x0214); // compatible with
    w.u16(0x0001); // stereo
    w.u16(0);      // special: no message attached
    w.u8(128);     // global volume
    w.u8(48);      // mix volume
    w.u8(1);       // speed: ticks per row
    w.u8(255);     // tempo
    w.u8(128);     // stereo separation
    w.u8(0);
    w.u16(0);
    w.u32(0);
    w.u32(0);
    w.fill(32, 64); // channel pans, centre
    w.fill(64, 64); // channel volumes, full
    w.u8(0);        // orders
    w.u8(255);
}

void module_sample_header(Writer &w, uint32_t data_at)
{
    w.text("IMPS", 4);
    w.text("square", 12);
    w.u8(0);
    w.u8(64);   // global volume
    w.u8(0x13); // has data, 16-bit, looped
    w.u8(64);   // default volume
    w.text("square", 26);
    w.u8(0x01);        // signed samples
    w.u8(32 | 0x80);   // default pan, centre, in use
    w.u32(MODULE_SAMPLE_FRAMES);
    w.u32(0);          // loop start
    w.u32(MODULE_SAMPLE_FRAMES);
    w.u32(FIXTURE_RATE); // C-5 plays at the device's rate
    w.u32(0);
    w.u32(0);
    w.u32(data_at);
    w.u32(0); // no vibrato
}

void module_pattern(Writer &w, int rows)
{
    const uint8_t first_row[] = {0x81, 0x03, 60, 1, 0}; // channel 1: note C-5, sample 1; end of row
    w.u16(uint32_t(sizeof first_row + rows - 1));
    w.u16(rows);
    w.u32(0);
    for (uint8_t b : first_row)
        w.u8(b);
    w.fill(0, rows - 1); // empty rows
}

} // namespace

void write_tone_module(const char *path, int rows)
{
    Writer w;
    module_header(w);
    size_t sample_offset = w.at();
    w.u32(0);
    size_t pattern_offset = w.at();
    w.u32(0);

    size_t sample_at = w.at();
    module_sample_header(w, 0);
    size_t pattern_at = w.at();
    module_pattern(w, rows);
    size_t data_at = w.at();
    for (int i = 0; i < MODULE_SAMPLE_FRAMES; i++)
        w.u16(uint16_t((i % MODULE_SQUARE_PERIOD) < MODULE_SQUARE_PERIOD / 2 ? MODULE_SQUARE_LEVEL
                                                                             : -MODULE_SQUARE_LEVEL));
    w.patch_u32(sample_offset, uint32_t(sample_at));
    w.patch_u32(pattern_offset, uint32_t(pattern_at));
    w.patch_u32(sample_at + 0x48, uint32_t(data_at));
    w.save(path);
}
