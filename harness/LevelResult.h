#pragma once

#include <string>

namespace Tarnwick {

// How one level played by the autoplay bot ended.
struct LevelResult {
    int level = 0;
    bool completed = false;
    int coins = 0;  // collected in the level
    int body = 0;   // segments the pencil raced with at the finish; 0 when it never got there
    int rival = 0;  // the rival's length; 0 when the pencil never got to the finish
    bool revived = false;
    float seconds = 0.0f;  // game time from the level's start to its end

    // The line the program prints for the level, e.g.
    // "level=3 outcome=completed coins=41 body=12 rival=9 revived=0 seconds=38.5".
    std::string Line() const;
};

}  // namespace Tarnwick
