#pragma once

#include "engine/core/Template.h"

namespace Tarnwick {

struct ServicesSettings;

// The services registry object ("Services") with its eight services and the comfort
// switches (ComfortManager), for every scene to include:
//
//     engine::Template services = ServicesTemplate(ServicesSettings::Load());
//     engine::Instantiate(services);   // in each scene's builder
//
// The registry sits on the root; each service on a child named after it (the sound manager's
// two audio sources below it). Only the first copy to wake stays (see ServicesManager). The
// template keeps a copy of `settings`.
engine::Template ServicesTemplate(const ServicesSettings& settings);

}  // namespace Tarnwick
