#pragma once

#include <string>

#include "game/ui/BaseViewController.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace Tarnwick {

// The loading screen (LOADING_VIEW): the game's name over a progress bar with its percentage.
class LoadingViewController : public BaseViewController {
public:
    // Set by the template.
    engine::Text* loadingPercentText = nullptr;
    engine::UiImage* loadingSliderImage = nullptr;

    LoadingViewController() : BaseViewController(ViewType::LOADING_VIEW) {}

    // Empties the bar; the percentage keeps its last text until the next step.
    void OnShow() override;
    void OnClose() override;

    // Fills the bar to `amount` (0 to 1) and writes it as a percentage rounded to two
    // decimals in its shortest form: 0.02 -> "2%", 1 -> "100%", 0.1234 -> "12.34%".
    void SetLoadingAmount(float amount);

    static std::string PercentText(float amount);
};

}  // namespace Tarnwick
