#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelConfiguration.h"
#include "game/level/ObstaclePrefabConfiguration.h"

namespace Tarnwick {

// The level table, content/levels.json: a list "levels" of entries, one per range of level
// numbers, each written with the field names of LevelConfiguration (colours as [r, g, b, a]
// in 0...1, "backgroundMusicClip" as a file under assets/, "listObstacleConfiguration" as
// [{"obstacleType": "SAW_OBSTACLE", "frequency": 2.0}, ...]). The last entry leaves out
// "maxLevel": it serves every level from its "minLevel" on.
//
// Loading checks what a level needs to be playable and refuses the whole table at the first
// fault, with one logged line naming the file, the entry and the field:
//   content/levels.json: levels[3].minPlatformAmountPerPath: expected a whole number from 1 to
//   50 (is 0)
// - the ranges follow each other from level 1 on without a gap or an overlap, and only the
//   last is open, so every level number finds an entry;
// - every number lies in its range (ContentRanges, listed in content/README.md), so that no
//   entry can make a level that exhausts memory or never ends;
// - every min / max pair has min <= max;
// - an entry that can place obstacles lists a kind with a positive weight, and every kind it
//   lists has a template group with at least one template in `obstacleTemplates`;
// - the gates of a platform fit its 7 gate points and its obstacles its 5 obstacle points.
//
//     auto table = LevelTable::Load(LevelTable::kFileName, obstacleTemplates);
//     if (!table) { refuse to start }
class LevelTable {
public:
    // The game's table.
    static constexpr const char* kFileName = "content/levels.json";

    // Reads the game's file `name` (through the asset reader in force) and checks it.
    static std::optional<std::vector<LevelConfiguration>> Load(
        const std::string& name, const std::vector<ObstaclePrefabConfiguration>& obstacleTemplates);

    // The same from JSON already read; `fileName` is what the messages call it.
    static std::optional<std::vector<LevelConfiguration>> Parse(
        const nlohmann::json& root, const std::string& fileName,
        const std::vector<ObstaclePrefabConfiguration>& obstacleTemplates);

    // The first entry, in list order, whose range holds `level`; nullptr when none does.
    static const LevelConfiguration* Find(const std::vector<LevelConfiguration>& table, int level);

    // The open end of the last entry's range.
    static constexpr int kOpenMaxLevel = 2147483647;

private:
    // The music read so far, by file.
    using MusicClips = std::map<std::string, LevelConfiguration::Clip>;

    // `where` is "content/levels.json: levels[3]"; every check throws a message starting so.
    static LevelConfiguration ReadEntry(const nlohmann::json& entry, const std::string& where,
                                        bool last, MusicClips& clips);
    static void CheckEntry(const LevelConfiguration& entry, const std::string& where,
                           const std::vector<ObstaclePrefabConfiguration>& obstacleTemplates);
};

}  // namespace Tarnwick
