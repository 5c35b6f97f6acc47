// content/characters.json, the roster of skins, as the game loads it at start
// (ServicesSettings::Load), with every other file as committed. The program catches only
// ContentError: anything else escaping is a crash at start.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzAssetReader.h"
#include "fuzz/QuietLogSink.h"
#include "game/scenes/ContentError.h"
#include "game/scenes/ServicesSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::QuietLogSink quiet;
    static fuzz::FuzzAssetReader reader("content/characters.json");
    reader.SetInput(data, size);
    try {
        Tarnwick::ServicesSettings::Load();
    } catch (const Tarnwick::ContentError&) {
        // Refused with a message: what the program reports before it exits.
    }
    return 0;
}
