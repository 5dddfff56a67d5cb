#pragma once
// The device's memory class, decided once per process: screens and scenes load lighter assets on
// the lowest class. Also the platform helper and the (unused) quality-preset skeleton.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/scenes/IAppHelper.h"
#include "host/app/Application.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Framework {

enum class DeviceClass { LowEnd = 0, MidEnd = 1, HighEnd = 2 };
// "LowEnd", "MidEnd", "HighEnd": the atlas sets' folder names, and how logs and tests print a class.
std::string_view ToString(DeviceClass deviceClass);
std::ostream& operator<<(std::ostream& os, DeviceClass deviceClass);

class DeviceInfo {
public:
    static constexpr int LowEndMemoryMb = 1024;
    static constexpr int MidEndMemoryMb = 2048;

    DeviceInfo() : _deviceClass(Classify(Host::Application::systemMemorySize())) {}

    // At most 1024 MB: LowEnd; up to 2048 MB: MidEnd; above: HighEnd.
    static DeviceClass Classify(int memoryMb) {
        if (memoryMb <= LowEndMemoryMb) return DeviceClass::LowEnd;
        if (memoryMb <= MidEndMemoryMb) return DeviceClass::MidEnd;
        return DeviceClass::HighEnd;
    }

    DeviceClass GetDeviceClass() const { return _deviceClass; }
    // Read from the host at each call.
    int SystemMemorySize() const { return Host::Application::systemMemorySize(); }
    Host::RuntimePlatform RuntimePlatform() const { return Host::Application::platform(); }

private:
    DeviceClass _deviceClass;
};

// The phone's side of a few menu actions, through the host's platform operations.
class AppHelper final : public Tallowpine::SceneManagement::IAppHelper {
public:
    // False, with the error logged, when the query itself fails.
    bool CheckAppInstalled(std::string_view bundleId) override;
    void MoveToBackground() override;
    // To the background, then finished.
    void Quit() override;
    void ForceKillProcess() override;
};

// Removes development-only objects from its scene on its first frame.
class DevelopmentBuildScript : public Host::Behaviour {
public:
    std::vector<Host::Handle<Host::GameObject>> enableDevelopGameobjects;
    static inline bool DisableAllDevelopGO = false;

    // Deactivates the listed objects of every script in the loaded scenes, and the scripts' objects.
    static void DisableAllDevelopBuildScript();

protected:
    void Start() override;
};

struct DeviceProfile {
    DeviceProfile(Host::RuntimePlatform platform, int performanceLevel) : Platform(platform), PerformanceLevel(performanceLevel) {}
    const Host::RuntimePlatform Platform;
    const int PerformanceLevel;
};

enum class TextureQuality { Full = 0, Half = 1, Quater = 2, OneEighth = 3, OneSixteenth = 4 };

class QualityPreset {
public:
    explicit QualityPreset(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    int MemoryThreshold() const { return _memoryThreshold; }
    // A negative value is refused with "Memory cannot be less than zero".
    void SetMemoryThreshold(int memoryMb);
    TextureQuality TextureQualityLevel = TextureQuality::Full;

private:
    std::string _name;
    int _memoryThreshold = 0;
};

// Nothing applies its presets; kept as the hook a quality setting would hang on.
class QualityController {
public:
    void AddQualityPreset(const std::shared_ptr<QualityPreset>& preset);
    // The preset with the highest memory threshold the device reaches; nullptr when none does.
    std::shared_ptr<QualityPreset> AutoDetectQualityPreset() const;
    const std::vector<std::shared_ptr<QualityPreset>>& Presets() const { return _qualityPresets; }

private:
    std::vector<std::shared_ptr<QualityPreset>> _qualityPresets;
};

}  // namespace Framework
