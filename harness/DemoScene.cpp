/*
 * Builds a small showcase scene entirely in code: a pencil circling on a path of platforms,
 * spinning coins, confetti bursts and a panel with a sound button and a moving bar.
 * RegisterDemoScene hands the scene manager a builder that runs the Build functions in turn; none
 * of them looks up what another made, so they depend on each other only through matching
 * positions. After that the motion comes from the small Demo components, each of which changes its
 * own object in Update, from the frame time or the running clock.
 */
#include "harness/DemoScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShadowBlob.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Takes a reference to an array of exactly three floats, so a colour of another length does not
// compile; alpha is set to opaque.
Vec4 Rgb(const float (&color)[3]) {
    return {color[0], color[1], color[2], 1.0f};
}

// The pencil runs round a circle on the first platform, turning as it goes.
class DemoPencil : public engine::Component {
public:
    // With a radius of 1.8 the circle spans x -1.8 to 1.8 and z 2.2 to 5.8, which stays on the
    // first platform (x -2.5 to 2.5, z 0 to 10).
    Vec3 center{0, 0, 4};
    float radius = 1.8f;
    float degreesPerSecond = 100.0f;

protected:
    void Update() override {
        angle_ += degreesPerSecond * engine::Time::DeltaTime();
        float radians = angle_ * engine::kDeg2Rad;
        // The angle is measured from +z towards +x: 0 degrees gives (0, 0, 5.8) and 90 degrees
        // gives (1.8, 0, 4).
        transform().SetPosition(center + Vec3(std::sin(radians), 0, std::cos(radians)) * radius);
        // The direction of travel on this circle is 90 degrees ahead of the angle, hence the added
        // quarter turn; the -12 is a fixed lean.
        transform().SetRotation(engine::Euler(0, angle_ + 90.0f, -12.0f));
    }

private:
    float angle_ = 0.0f;
};

// Turns its object about the world's up axis.
class DemoSpin : public engine::Component {
public:
    float degreesPerSecond = 120.0f;

protected:
    void Update() override {
        transform().Rotate(engine::kVec3Up, degreesPerSecond * engine::Time::DeltaTime(),
                           engine::Transform::Space::World);
    }
};

// Bursts its particle system every `interval` seconds.
class DemoBurst : public engine::Component {
public:
    float interval = 1.5f;
    // Serves both as the wait before the first burst and as the running count-down to the next.
    float delay = 0.0f;

protected:
    void Update() override {
        delay -= engine::Time::DeltaTime();
        if (delay <= 0.0f) {
            // Adding the interval, rather than setting it, carries the overshoot over: a
            // count-down that ends at -0.02 restarts at 1.48, so bursts do not drift later with
            // the frame length.
            delay += interval;
            gameObject().GetComponent<engine::ParticleSystem>()->Play();
        }
    }
};

// Fills and empties the bar, round and round.
class DemoFillBar : public engine::Component {
protected:
    void Update() override {
        float t = engine::Time::TimeSinceStart();
        // Maps the sine's -1 to 1 onto a fill of 0 to 1; a full cycle takes 2 pi, about 6.3
        // seconds.
        gameObject().GetComponent<engine::UiImage>()->SetFillAmount(0.5f + 0.5f * std::sin(t));
    }
};

// The position is local to `parent`, or a world position when there is none. Mesh and material are
// shared pointers, so several objects can use the same ones.
GameObject& AddMesh(const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, const Vec3& position,
                    engine::Transform* parent = nullptr) {
    GameObject& object = engine::CreateGameObject(name, parent);
    object.transform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return object;
}

void BuildView() {
    GameObject& camera = engine::CreateGameObject("Main Camera");
    camera.transform().SetPosition({0, 10, -5});
    // Must follow SetPosition, since the direction to the target depends on where the camera
    // stands.
    camera.transform().LookAt({0, 0, 9});
    auto& view = camera.AddComponent<engine::Camera>();
    view.fieldOfView = 55.0f;
    view.background = Material::Background(Rgb(DemoLook::kTopColor), Rgb(DemoLook::kBottomColor));

    GameObject& light = engine::CreateGameObject("Light");
    light.transform().SetRotation(engine::Euler(55, -35, 0));
    light.AddComponent<engine::Light>();
}

void BuildPlatforms() {
    auto slab = Mesh::RoundedBox({5, 0.6f, 10}, 0.25f);
    auto corner = Mesh::RoundedBox({5, 0.6f, 5}, 0.25f);
    auto light = Material::Lit({0.95f, 0.96f, 0.99f, 1});
    auto lighter = Material::Lit({0.88f, 0.9f, 0.96f, 1});
    // Centres at z 5, 15 and 25 with slabs 10 long cover z 0 to 30 without gaps. The height of
    // -0.3 is half the thickness, which puts the top surface at y 0.
    for (int i = 0; i < 3; ++i) {
        AddMesh("Platform", slab, i % 2 == 0 ? light : lighter,
                {0, -0.3f, 5.0f + 10.0f * static_cast<float>(i)});
    }
    // Five units deep around z 32.5, the corner carries on from z 30 to 35.
    AddMesh("Corner", corner, light, {0, -0.3f, 32.5f});
    // Turned a quarter, the slab's length runs along x from -12.5 to -2.5, where it meets the
    // corner's edge.
    AddMesh("Platform", slab, lighter, {-7.5f, -0.3f, 32.5f})
        .transform()
        .SetRotation(engine::Euler(0, -90, 0));
}

void BuildPencil() {
    GameObject& pencil = engine::CreateGameObject("Pencil");
    pencil.AddComponent<DemoPencil>();
    auto& trail = pencil.AddComponent<engine::TrailRenderer>();
    trail.width = 0.45f;
    // A lap takes 360 / 100 = 3.6 seconds, so a 3.5 second trail draws almost the whole circle.
    trail.time = 3.5f;
    trail.startColor = {0.49f, 0.36f, 0.96f, 1.0f};
    trail.endColor = {0.49f, 0.36f, 0.96f, 0.0f};
    auto& shadow = pencil.AddComponent<engine::ShadowBlob>();
    shadow.radius = 0.6f;

    GameObject& model = engine::CreateGameObject("Model", &pencil.transform());
    // The scale sits on a child so that it shrinks only the meshes; the trail and shadow on the
    // root keep the sizes given above.
    model.transform().SetLocalScale(engine::kVec3One * 0.8f);
    engine::Transform* parent = &model.transform();
    // Half a turn about x points the cones downwards. Each is then raised by its own height, which
    // brings both tips to y 0, where the pencil touches the platform.
    Vec3 tipDown{180, 0, 0};
    // The graphite has the wood's slope (0.12 / 0.22 equals 0.3 / 0.55), so it fits over the
    // wood's tip; changing one cone's proportions means changing the other's.
    AddMesh("Graphite", Mesh::Cone(0.12f, 0.22f, 12), Material::Lit({0.25f, 0.25f, 0.3f, 1}),
            {0, 0.22f, 0}, parent)
        .transform()
        .SetLocalEulerAngles(tipDown);
    AddMesh("Wood", Mesh::Cone(0.3f, 0.55f, 6), Material::Lit({0.98f, 0.84f, 0.64f, 1}),
            {0, 0.55f, 0}, parent)
        .transform()
        .SetLocalEulerAngles(tipDown);
    // From here the parts are placed by their middles and stacked end to end: body 0.55 to 2.55,
    // band 2.55 to 2.8, eraser 2.8 to 3.15. A new length for one moves all those above it.
    AddMesh("Body", Mesh::Cylinder(0.3f, 2.0f, 6), Material::Lit({1.0f, 0.76f, 0.18f, 1}),
            {0, 1.55f, 0}, parent);
    AddMesh("Band", Mesh::Cylinder(0.31f, 0.25f), Material::Lit({0.78f, 0.8f, 0.86f, 1}),
            {0, 2.675f, 0}, parent);
    AddMesh("Eraser", Mesh::Cylinder(0.29f, 0.35f), Material::Lit({1.0f, 0.55f, 0.62f, 1}),
            {0, 2.975f, 0}, parent);
}

void BuildCoinsAndConfetti() {
    auto coin = Mesh::Cylinder(0.45f, 0.12f);
    auto gold = Material::Lit({1.0f, 0.8f, 0.15f, 1});
    for (int i = 0; i < 3; ++i) {
        GameObject& holder = engine::CreateGameObject("Coin");
        holder.transform().SetPosition({-1.8f + 1.8f * static_cast<float>(i), 0.8f, 8.5f});
        holder.AddComponent<DemoSpin>();
        // The disc is stood on its edge as a child, which leaves the holder's rotation to
        // DemoSpin, so the coin stays upright while it turns.
        AddMesh("Disc", coin, gold, {0, 0, 0}, &holder.transform())
            .transform()
            .SetLocalEulerAngles({90, 0, 0});
        holder.AddComponent<engine::ShadowBlob>().radius = 0.45f;
    }
    const Vec4 colors[3] = {{1.0f, 0.4f, 0.6f, 1}, {0.3f, 0.8f, 1.0f, 1}, {1.0f, 0.85f, 0.2f, 1}};
    for (int i = 0; i < 3; ++i) {
        GameObject& burst = engine::CreateGameObject("Confetti");
        burst.transform().SetPosition({-1.5f + 1.5f * static_cast<float>(i), 0.5f, 11});
        auto& particles = burst.AddComponent<engine::ParticleSystem>();
        particles.startColor = colors[i];
        particles.endColor = colors[i];
        particles.speed = 5.0f;
        // Shorter than DemoBurst's 1.5 second interval, so one burst has faded before the next
        // begins.
        particles.lifetime = 1.4f;
        particles.startSize = 0.3f;
        particles.endSize = 0.1f;
        // Staggers the three bursts by 0, 0.1 and 0.2 seconds; as their intervals are equal, they
        // keep that order.
        burst.AddComponent<DemoBurst>().delay = 0.1f * static_cast<float>(i);
    }
}

// Adds the RectTransform up front because the callers fetch it and use it without a null check.
GameObject& AddPanelPart(const char* name, engine::Transform& parent) {
    GameObject& object = engine::CreateGameObject(name, &parent);
    object.AddComponent<engine::RectTransform>();
    return object;
}

void BuildPanel() {
    GameObject& canvas = engine::CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    GameObject& panel = AddPanelPart("Panel", canvas.transform());
    panel.GetComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {0, -400}, {900, 520});
    auto& background = panel.AddComponent<engine::UiImage>();
    background.SetColor(Rgb(DemoLook::kPanelColor));
    background.SetCornerRadius(48);
    background.SetShadow({0, 0, 0, 0.25f}, {0, -12}, 24);

    GameObject& title = AddPanelPart("Title", panel.transform());
    title.GetComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {0, -100}, {820, 140});
    auto& titleText = title.AddComponent<engine::Text>();
    titleText.SetText("Tarnwick");
    titleText.SetFontSize(110);
    titleText.SetColor({1, 1, 1, 1});
    titleText.SetRaycastTarget(false);

    GameObject& button = AddPanelPart("Sound Button", panel.transform());
    button.GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -10}, {520, 130});
    auto& face = button.AddComponent<engine::UiImage>();
    face.SetColor({0.36f, 0.85f, 0.5f, 1});
    face.SetCornerRadius(65);
    face.SetShadow({0, 0, 0, 0.3f}, {0, -8}, 12);
    auto& speaker = button.AddComponent<engine::AudioSource>();
    std::shared_ptr<const engine::AudioClip> blip =
        engine::AudioClip::FromAsset("assets/sounds/collect_coin_item.wav");
    // The handler refers to the AudioSource on the button's own object and shares ownership of the
    // clip, which is therefore loaded once, not at each press.
    button.AddComponent<engine::Button>().onClick.Subscribe(
        [&speaker, blip] { speaker.PlayOneShot(blip); });
    GameObject& label = AddPanelPart("Label", button.transform());
    label.GetComponent<engine::RectTransform>()->Stretch();
    auto& labelText = label.AddComponent<engine::Text>();
    labelText.SetText("Play sound");
    labelText.SetFontSize(64);
    // The label stretches over the whole button, so it is kept out of hit testing to leave presses
    // to the button's face.
    labelText.SetRaycastTarget(false);

    GameObject& bar = AddPanelPart("Bar", panel.transform());
    bar.GetComponent<engine::RectTransform>()->Place({0.5f, 0.0f}, {0, 90}, {760, 56});
    auto& track = bar.AddComponent<engine::UiImage>();
    track.SetColor({0.15f, 0.18f, 0.35f, 1});
    track.SetCornerRadius(28);
    GameObject& fill = AddPanelPart("Fill", bar.transform());
    // The inset of 6 leaves the track visible as a rim around the fill.
    fill.GetComponent<engine::RectTransform>()->Stretch(6);
    auto& fillImage = fill.AddComponent<engine::UiImage>();
    fillImage.SetColor({1.0f, 0.78f, 0.2f, 1});
    fillImage.SetFilled(true);
    fillImage.SetRaycastTarget(false);
    fill.AddComponent<DemoFillBar>();
}

}  // namespace

void RegisterDemoScene(engine::SceneManager& scenes) {
    scenes.Register(kDemoScene, [] {
        BuildView();
        BuildPlatforms();
        BuildPencil();
        BuildCoinsAndConfetti();
        BuildPanel();
    });
}

}  // namespace Tarnwick
