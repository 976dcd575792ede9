#pragma once

// Scenery, a caster three cells from the start (in throwing range once the grace is over) and a pool:
// within seconds of the start the game loads and draws every kind of thing a level can hold.
inline const char* const CasterArena = "6 5 3\n"
                                       "M N wall\n"
                                       "H N floor\n"
                                       "Z E zauberer\n"
                                       "MMMMMM\n"
                                       "MHHHEM\n"
                                       "MSHHZM\n"
                                       "MHHHWM\n"
                                       "MMMMMM\n";
