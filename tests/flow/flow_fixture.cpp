/*
 * Prepares the surroundings the flow tests share and gives them small builders for files, games
 * and settings. The environment is registered during static initialisation, so googletest runs its
 * SetUp before the first test. Names passed to write_file and read_file are relative and so land
 * in the temporary folder entered there.
 */
#include "flow_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "gfx/gfx.h"
#include "gfx/pictures.h"
#include "persist/hall_of_fame.h"
#include "persist/settings.h"
#include "work_folder.h"

void write_file(const char *name, const std::string &content)
{
    std::ofstream(name, std::ios::binary) << content;
}

std::string read_file(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The second player is placed at (4, 0) in every mode, so a test should put the first one
// elsewhere.
GameState test_game(uint16_t mode, int x, int y)
{
    GameState g{};
    g.mode = mode;
    g.running = 1;
    g.tick = g.tick_reload = 70;
    g.pattern = g.pattern_row = -1;
    g.brooms = 1;
    g.players[0] = Player{int16_t(x), int16_t(y), 0};
    g.players[1] = Player{4, 0, 1};
    g.field[x][y] = CELL_PLAYER;
    g.field[4][0] = CELL_PLAYER;
    return g;
}

void set_settings(int sound, int music, int touch)
{
    char text[96];
    std::snprintf(text, sizeof text, "SOUND=%d\nMUSIC=%d\nFULLSCREEN=0\nTOUCH=%d\n", sound, music, touch);
    write_file("config.tlvr", text);
    cfg_load();
    // The values now live in memory only; the file goes so that a later test does not find it.
    std::remove("config.tlvr");
}

// Once per test program: a fresh working folder and the video start-up.
class FlowEnvironment : public ::testing::Environment {
  public:
    void SetUp() override
    {
        // SDL reads these variables when it starts, so they are set before gfx_init.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(work_folder_enter(work, "talvor-flow"));
        ASSERT_EQ(symlink(TALVOR_DATA_DIR, "data"), 0);
        hof_load();
        ASSERT_EQ(gfx_init(), 1);
    }
    void TearDown() override { EXPECT_TRUE(work_folder_leave(work)); }

  private:
    WorkFolder work;
};

static ::testing::Environment *const flow_environment =
    ::testing::AddGlobalTestEnvironment(new FlowEnvironment);
