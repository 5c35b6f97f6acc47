#include "game/ui/LoadingViewController.h"

#include <cmath>

#include "engine/core/DecimalText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Tarnwick {

void LoadingViewController::OnShow() {
    loadingSliderImage->SetFillAmount(0.0f);
}

void LoadingViewController::OnClose() {
    loadingSliderImage->SetFillAmount(0.0f);
    gameObject().SetActive(false);
}

void LoadingViewController::SetLoadingAmount(float amount) {
    loadingSliderImage->SetFillAmount(amount);
    loadingPercentText->SetText(PercentText(amount));
}

// The percentage is taken in single precision, as the bar's amount is, so the steps of 0.02
// read as whole numbers; the rounding to hundredths (ties to even) then hides the float's
// last digits, and the shortest text that reads back as that value drops a ".00".
std::string LoadingViewController::PercentText(float amount) {
    const double percent = static_cast<double>(amount * 100.0f);
    const double rounded = std::nearbyint(percent * 100.0) / 100.0;
    return engine::ShortestDecimal(rounded) + "%";
}

}  // namespace Tarnwick
