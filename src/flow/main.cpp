// The program entry: start-up in its fixed order, then the screens until "EXIT".
#include "flow/game_flow.h"

int main()
{
    int status = flow_start();
    if (status != 0)
        return status;
    flow_screen_loop(game_state);
    return 0;
}
