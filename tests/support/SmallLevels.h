#pragma once

// Small level texts for tests that play the game.

// The hero starts facing +x, which is the map line above the start: the goal is one step ahead.
constexpr const char* GoalAhead = "3 3 2\n"
                                  "M N wall\n"
                                  "H N floor\n"
                                  "MEM\n"
                                  "MSM\n"
                                  "MMM\n";

// A level with room to stand: start in the middle, goal far off.
constexpr const char* Room = "5 5 2\n"
                             "M N wall\n"
                             "H N floor\n"
                             "MMMMM\n"
                             "MHHEM\n"
                             "MHSHM\n"
                             "MHHHM\n"
                             "MMMMM\n";
