// The game's program for now: reads the built-in game data (every sheet, the tuning constants and
// the English texts), then runs the host's demo: a small scene stepped at 60 frames per second.
// It prints what happened; the output is the same on every run.

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <exception>
#include <iostream>
#include <map>
#include <string>

#include "framework/localization/LocalizationManager.h"
#include "game/boot/rows/SheetAssetFiles.h"
#include "game/boot/rows/SheetRowClasses.h"
#include "game/boot/tables/Config.h"
#include "game/boot/tables/LocalizationRows.h"
#include "game/boot/sheets/RSDSerializerDefaultLit.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"

namespace Demo {

void Say(const std::string& text) { std::cout << fmt::format("[{:4}] {}\n", Host::Time::frameCount(), text); }

std::string Format(Host::Vector3 p) { return fmt::format("({:.2f}, {:.2f})", p.x, p.y); }

// Walks right at `speed` units per second and turns to face left past `turnAt`.
class Walker : public Host::Behaviour {
public:
    float speed = 3.f;
    float turnAt = 4.f;

protected:
    void Start() override { Say(name() + " starts at " + Format(transform().position())); }
    void Update() override {
        const float dir = transform().rotation().flipped ? -1.f : 1.f;
        transform().Translate({dir * speed * Host::Time::deltaTime(), 0.f, 0.f});
        if (!transform().rotation().flipped && transform().position().x >= turnAt) {
            transform().SetRotation(Host::Rotation::Flip());
            Say(name() + " turns at " + Format(transform().position()));
        }
    }
};

// Counts down and destroys its object; announces its end.
class Fuse : public Host::Behaviour {
public:
    float seconds = 1.f;

protected:
    void Update() override {
        seconds -= Host::Time::deltaTime();
        if (seconds <= 0.f && !gameObject().isMarkedForDestroy()) {
            Say(name() + " burns out");
            Host::Destroy(gameObject());
        }
    }
    void OnDestroy() override { Say(name() + " is gone"); }
};

// Copies the "Spark" template every `period` seconds beside its object.
class Spawner : public Host::Behaviour {
public:
    float period = 0.5f;

protected:
    void Update() override {
        timer_ += Host::Time::deltaTime();
        if (timer_ < period) return;
        timer_ -= period;
        Host::Handle<Host::GameObject> spark = Host::TemplateRegistry::Get("Spark");
        if (!spark) return;
        Host::GameObject& copy = Host::Instantiate(*spark, transform().position(), Host::Rotation::identity());
        copy.SetName(fmt::format("Spark{}", ++count_));
        Say("spawned " + copy.name() + " at " + Format(copy.transform().position()));
    }

private:
    float timer_ = 0.f;
    int count_ = 0;
};

// Reports the hero's position every second, from LateUpdate so the frame's moves are done.
class Reporter : public Host::Behaviour {
public:
    Host::Handle<Host::Transform> target;

protected:
    void LateUpdate() override {
        if (Host::Time::frameCount() % 60 != 0) return;
        const std::string where = target ? Format(target->position()) : std::string("nowhere");
        Say(fmt::format("hero at {}, {} sparks alive", where, Host::FindObjectsOfType<Fuse>().size()));
    }
};

// Parses every sheet asset of the data root and builds the tuning constants and the texts, as
// start-up will. A data fault stops here with one message naming the sheet, row and column.
void LoadGameData() {
    using namespace Framework::Data;
    auto registry = std::make_shared<RowTypeRegistry>();
    Framework::RegisterSheetRowClasses(*registry);
    RegisterLocalizationRows(*registry);
    const auto serializer = std::make_shared<RSDSerializerDefaultLit>(registry);

    std::map<std::string, RSDAsset> assets;
    for (auto& asset : Framework::ReadSheetAssets(*Host::Files::Source(), "sheets", Framework::kStartUpSheets)) {
        if (!asset.Init(serializer)) throw std::runtime_error("sheet " + asset.SheetName + " could not be read");
        std::cout << fmt::format("sheet {:<10} {:3} tabs\n", asset.SheetName, asset.SheetDescriptions().size());
        const std::string name = asset.SheetName;
        assets.emplace(name, std::move(asset));
    }
    const Config config = Config::FromAssets(assets.at("Core"), assets.at("Raid"), assets.at("Xmas"), [] { return 1; });
    (void)config;
    const Tallowpine::Localization::LocalizationManager texts(ReadLocalizationSheet(assets.at("Localize")));
    std::cout << fmt::format("tuning constants built; {} texts in English (\"OK\" reads \"{}\")\n",
                             texts.AllId().size(), texts.GetLocalizedString("OK"));
}

}  // namespace Demo

HOST_REGISTER_TYPE(Demo::Walker, Host::Behaviour).Field("speed", &Demo::Walker::speed).Field("turnAt", &Demo::Walker::turnAt);
HOST_REGISTER_TYPE(Demo::Fuse, Host::Behaviour).Field("seconds", &Demo::Fuse::seconds);
HOST_REGISTER_TYPE(Demo::Spawner, Host::Behaviour).Field("period", &Demo::Spawner::period);
HOST_REGISTER_TYPE(Demo::Reporter, Host::Behaviour).Field("target", &Demo::Reporter::target);

int main(int argc, char** argv) {
    CLI::App app{"Side-view action RPG: headless host demo"};
    int frames = 120;
    std::string dataDir = RPG_DEFAULT_DATA_DIR;
    app.add_option("--frames", frames, "Frames to step at 1/60 s")->check(CLI::NonNegativeNumber);
    app.add_option("--data", dataDir, "The game's data folder: sheets, templates and every other file of data/")
        ->envname("RPG_DATA_DIR")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    Host::Log::SetConsoleLevel(Host::LogLevel::Warning);
    Host::Files::SetDataRoot(dataDir);
    try {
        Host::TypeRegistry::CheckAtStartUp();
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    try {
        Demo::LoadGameData();
    } catch (const std::exception& error) {
        std::cerr << "The game data could not be loaded: " << error.what() << "\n";
        return 1;
    }

    Host::TemplateRegistry::Register("Spark", [](Host::GameObject& root) {
        root.AddComponent<Demo::Fuse>().seconds = 0.75f;
    });

    Host::GameObject& hero = Host::GameObject::Create("Hero");
    hero.transform().SetPosition({0.f, 0.f, 0.f});
    hero.AddComponent<Demo::Walker>();
    Host::GameObject& wand = Host::GameObject::Create("Wand", &hero.transform());
    wand.transform().SetLocalPosition({0.5f, 1.f, 0.f});
    wand.AddComponent<Demo::Spawner>();
    Host::GameObject& camera = Host::GameObject::Create("Camera");
    camera.AddComponent<Demo::Reporter>().target = hero.transform();
    Host::DontDestroyOnLoad(camera);

    std::cout << fmt::format("stepping {} frames\n", frames);
    Host::Engine::StepFrames(frames, 1.f / 60.f);
    Host::Engine::SendApplicationQuit();
    std::cout << fmt::format("done after {} frames: hero at {}\n", Host::Time::frameCount(),
                             Demo::Format(hero.transform().position()));
    Host::Engine::Reset();
    Host::Engine::Shutdown();
    return 0;
}
