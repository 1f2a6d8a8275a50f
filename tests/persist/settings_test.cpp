/*
 * Checks how cfg_load fills the settings from config.tlvr and what the setters change. A test
 * writes the file into its own folder, loads it and compares what the getters return; the loaded
 * values stay in memory between calls, and each load starts again from the defaults 1, 1 and 0 for
 * sound, music and touch. FULLSCREEN is never read back here, so its line counts only for the
 * place it takes.
 */
#include "persist/settings.h"

#include "temp_folder.h"

class Settings_ : public TempFolder {};

struct ConfigCase {
    const char *what;
    std::string text;
    int sound, music, touch;
};

// Lines are matched by position, not looked up by name: in the row with another order MUSIC=0
// comes first, does not fit SOUND, and SOUND keeps 1.
const ConfigCase CONFIG_CASES[] = {
    {"complete file", "SOUND=0\nMUSIC=0\nFULLSCREEN=1\nTOUCH=1\n", 0, 0, 1},
    {"low 8 bits", "SOUND=256\nMUSIC=2\nFULLSCREEN=0\nTOUCH=257\n", 0, 2, 1},
    {"255 is stored as -1", "SOUND=255\nMUSIC=-3\nFULLSCREEN=0\nTOUCH=2\n", -1, -3, 2},
    {"blanks after the equals sign", "SOUND=   0\nMUSIC=\t0\nFULLSCREEN=0\nTOUCH= 1\n", 0, 0, 1},
    {"carriage returns and trailing text", "SOUND=0\r\nMUSIC=0 dB\r\nFULLSCREEN=0\r\nTOUCH=1", 0, 0, 1},
    {"key in small letters", "sound=0\nMUSIC=0\nFULLSCREEN=0\nTOUCH=1\n", 1, 0, 1},
    {"blank before the key", " SOUND=0\nMUSIC=0\n", 1, 0, 0},
    {"blank before the equals sign", "SOUND =0\nMUSIC=0\n", 1, 0, 0},
    {"a line that does not fit keeps its default", "SOUND=0\nMUSIC=off\nFULLSCREEN=0\nTOUCH=1\n", 0, 1, 1},
    {"lines in another order", "MUSIC=0\nSOUND=0\nTOUCH=1\nFULLSCREEN=1\n", 1, 1, 0},
    {"short file", "SOUND=0\n", 0, 1, 0},
    {"empty file", "", 1, 1, 0},
    {"lines after the fourth are not read", "SOUND=1\nMUSIC=1\nFULLSCREEN=0\nTOUCH=0\nSOUND=0\n", 1, 1, 0},
    // 254 characters per read: the rest of the long line feeds MUSIC, and every
    // later line meets the pattern of the setting after its own.
    {"line over 254 characters",
     "SOUND=0" + std::string(254 - 7, 'x') + "MUSIC=0\nMUSIC=1\nFULLSCREEN=1\nTOUCH=1\n", 0, 0, 0},
};

TEST_F(Settings_, FileLinesFeedTheSettingsInOrder)
{
    for (const ConfigCase &k : CONFIG_CASES) {
        SCOPED_TRACE(k.what);
        write_text("config.tlvr", k.text);
        EXPECT_EQ(cfg_load(), 1);
        EXPECT_EQ(cfg_sound(), k.sound);
        EXPECT_EQ(cfg_music(), k.music);
        EXPECT_EQ(cfg_touch(), k.touch);
    }
}

TEST_F(Settings_, DefaultsWithoutAFile)
{
    // Each value checked below differs from its default, so anything left over from this load
    // would show after the failed one.
    write_text("config.tlvr", "SOUND=0\nMUSIC=0\nFULLSCREEN=0\nTOUCH=1\n");
    cfg_load();
    remove("config.tlvr");
    EXPECT_EQ(cfg_load(), 0);
    EXPECT_EQ(cfg_sound(), 1);
    EXPECT_EQ(cfg_music(), 1);
    EXPECT_EQ(cfg_touch(), 0);
}

TEST_F(Settings_, SettersStoreTheLowBitsAndLastUntilTheNextLoad)
{
    const std::string text = "SOUND=1\nMUSIC=1\nFULLSCREEN=0\nTOUCH=0\n";
    write_text("config.tlvr", text);
    cfg_load();
    cfg_set_music(0);
    cfg_set_sound(256);
    EXPECT_EQ(cfg_music(), 0);
    EXPECT_EQ(cfg_sound(), 0);
    // The low 8 bits of 0x1FF are 0xFF, which is -1 as a signed byte.
    cfg_set_music(0x1FF);
    EXPECT_EQ(cfg_music(), -1);
    EXPECT_EQ(read_bytes("config.tlvr"), Bytes(text.begin(), text.end())); // never written
}
