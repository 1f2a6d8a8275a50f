// The game step's own parts, open to the rules' tests.
#pragma once
#include "game_step.h"

// Takes the first raised flag in the order left, right, up, down and lowers it;
// the others stay raised for later frames.
Direction take_direction(DirectionFlags &flags);
// Each mode's game step; what it took, as game_step returns it.
Direction arcade_step(GameState &g, DirectionFlags &p1);
Direction tactic_step(GameState &g, DirectionFlags &p1);
StepTaken multi_step(GameState &g, DirectionFlags &p1, DirectionFlags &p2);
