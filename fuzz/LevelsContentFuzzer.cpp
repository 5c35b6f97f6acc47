// content/levels.json, the level table, as the game loads it at start (LevelTable::Load against
// the "Ingame" scene's obstacles), with every other file as committed. A refused table is
// logged and answered with no table; anything escaping is a crash at start.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzAssetReader.h"
#include "fuzz/QuietLogSink.h"
#include "game/level/LevelTable.h"
#include "game/scenes/ObstacleTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::QuietLogSink quiet;
    static fuzz::FuzzAssetReader reader(Tarnwick::LevelTable::kFileName);
    static const auto obstacles = Tarnwick::ObstacleTemplates::Configurations();
    reader.SetInput(data, size);
    Tarnwick::LevelTable::Load(Tarnwick::LevelTable::kFileName, obstacles);
    return 0;
}
