#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ads/IngameLevel.h"
#include "game/level/IngameState.h"
#include "game/level/LevelConfiguration.h"
#include "game/level/TrackBuilder.h"
#include "game/ui/ViewType.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
}  // namespace engine

namespace Tarnwick {

// The one component of the "Ingame" scene that runs a level. At start it picks the level's
// entry from the table, colours the background, draws the player's speeds, plans the path and
// has its first platforms built; then it runs the level's states, raising IngameStateChanged
// on every change, and shows the in-game, revive and end-game screens after fixed delays.
//
// It becomes the Instance (and the IngameLevel::Current) when created, destroying an older
// manager, and lives as long as the scene; a new level is a new load of the scene. The player
// pencil (PlayerController::Instance) must exist when the scene starts.
class IngameManager : public engine::Component, public IngameLevel {
public:
    // Tuning and scene objects, set by the scene.
    // When not 0, this level is played instead of the saved one and completing it saves
    // nothing.
    int testingLevel = 0;
    float reviveWaitTime = 5.0f;
    int initialPlatformAmount = 10;
    // The level table, searched in order (LevelTable::Load); empty = the level cannot start.
    std::vector<LevelConfiguration> listLevelConfiguration;
    // The camera's background ("_TopColor" / "_BottomColor").
    std::shared_ptr<engine::Material> backgroundMaterial;
    // Inactive until the builder places them at the end of the path.
    engine::GameObject* finishPlatformTrans = nullptr;
    engine::GameObject* rivalObject = nullptr;
    // All played when the level is completed.
    std::vector<engine::ParticleSystem*> confettiEffects;

    static constexpr float kPlayingDelay = 0.15f;
    // The update step a level is balanced for (the 60 frames per second it asks for); a
    // longer frame is played in steps no longer than this.
    static constexpr float kLevelUpdateStep = 1.0f / 60.0f;
    static constexpr float kContinueDelay = 0.05f;
    static constexpr float kMusicFadeTime = 0.5f;

    static IngameManager* Instance() { return instance_.Get(); }

    Tarnwick::IngameState IngameState() const { return ingameState_; }
    const engine::Vec3& PlatformSize() const { return platformSize_; }
    float ReviveWaitTime() const { return reviveWaitTime; }
    int CurrentLevel() const { return currentLevel_; }
    bool IsRevived() const { return isRevived_; }
    // The entry chosen for the current level; nullptr until the level has started.
    const LevelConfiguration* CurrentLevelConfigs() const { return currentLevelConfigs_; }
    // The colour of the lines both pencils draw.
    engine::Vec4 GetDrawColor() const;
    const TrackBuilder& Builder() const { return builder_; }
    // How far the pencil has come along the path to the finish, from 0 at the start to 1 when
    // it reaches the finish line (the HUD's progress bar).
    float PathProgress() const;

    void Revive();
    void CompletedLevel();
    // Decides between the revive offer (first death, a rewarded video ready) and game over.
    void HandlePlayerDied();

    // IngameLevel
    Tarnwick::IngameState GetIngameState() const override { return ingameState_; }
    void SetContinueGame() override;
    void GameOver() override;

    void CreateNextPlatform() { builder_.CreateNextPlatform(); }
    const ObstacleConfiguration& GetObstacleConfiguration() const {
        return builder_.GetObstacleConfiguration();
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetIngameState(Tarnwick::IngameState state);
    void PlayingGame();
    // The first entry serving the level; the table's last (open) entry for a level past it.
    const LevelConfiguration* ChooseConfiguration() const;
    // Hands the player its speeds and lays the first platforms; false when the scene lacks the
    // player or the pools.
    bool BeginPath();
    void StopMusicAndPlayFailed();
    // Writes what the store holds to disk at once.
    void SaveProgress();
    engine::FrameTask CRShowViewWithDelay(ViewType viewType, float delay);

    static inline engine::Ref<IngameManager> instance_;

    engine::Vec3 platformSize_{0.0f};
    int currentLevel_ = 0;
    bool isRevived_ = false;
    Tarnwick::IngameState ingameState_ = Tarnwick::IngameState::Ingame_GameOver;
    const LevelConfiguration* currentLevelConfigs_ = nullptr;
    TrackBuilder builder_;
};

}  // namespace Tarnwick
