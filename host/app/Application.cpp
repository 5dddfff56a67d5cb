/*
 * Keeps one process-wide state holding the settings, the requested frame rate and the current
 * platform, which Application's static methods read and replace. Platform calls go through
 * whichever platform is set; the headless one appends each call to a log and changes just its own
 * flags and clipboard text. Application::Reset puts all three parts back to their defaults, and
 * the service registered at the end runs it as its reset step.
 */
#include "host/app/Application.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "host/core/Service.h"

namespace Host {

namespace {
struct AppState {
    ApplicationSettings settings;
    int targetFrameRate = -1;
    ServiceSlot<IApplicationPlatform> platform{[] { return std::make_shared<HeadlessApplicationPlatform>(); }};
};
AppState& A() {
    static AppState state;
    return state;
}
}  // namespace

// The returned views point at string literals, so they stay valid for the whole run.
std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    // Reached when the value matches no enumerator, as after a cast from an integer.
    return "Unknown";
}

bool HeadlessApplicationPlatform::HasLaunchIntent(std::string_view bundleId) {
    // Recorded before the failure check, so a query that throws still appears in calls().
    calls_.push_back({Call::LaunchIntentQuery, std::string(bundleId)});
    if (!queryFailure.empty()) throw std::runtime_error(queryFailure);
    return std::find(installedApps.begin(), installedApps.end(), bundleId) != installedApps.end();
}

void HeadlessApplicationPlatform::MoveTaskToBack() {
    calls_.push_back({Call::MoveTaskToBack, {}});
    inBackground_ = true;
}

void HeadlessApplicationPlatform::Finish() {
    calls_.push_back({Call::Finish, {}});
    finished_ = true;
}

void HeadlessApplicationPlatform::KillProcess() {
    calls_.push_back({Call::KillProcess, {}});
    killed_ = true;
}

void HeadlessApplicationPlatform::OpenURL(std::string_view address) { calls_.push_back({Call::OpenURL, std::string(address)}); }

void HeadlessApplicationPlatform::CopyToClipboard(std::string_view text) {
    calls_.push_back({Call::CopyToClipboard, std::string(text)});
    clipboard_ = std::string(text);
}

const ApplicationSettings& Application::Settings() { return A().settings; }
// Replaces the whole record: fields the caller leaves alone take their defaults, not their earlier
// values. A reference held from Settings() sees the new contents.
void Application::Configure(ApplicationSettings settings) { A().settings = std::move(settings); }

IApplicationPlatform& Application::Platform() { return A().platform.Get(); }
std::shared_ptr<IApplicationPlatform> Application::PlatformShared() { return A().platform.Shared(); }
void Application::SetPlatform(std::shared_ptr<IApplicationPlatform> platform) { A().platform.Set(std::move(platform)); }
HeadlessApplicationPlatform* Application::Headless() {
    // The cast also succeeds for a class derived from the headless platform.
    return dynamic_cast<HeadlessApplicationPlatform*>(&A().platform.Get());
}

int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { A().targetFrameRate = framesPerSecond; }

void Application::Reset() {
    A().settings = {};
    A().targetFrameRate = -1;
    A().platform.Reset();
}

namespace {
ServiceSpec ApplicationService() {
    return {.name = "application", .order = ServiceOrder::Services + 50, .reset = [] { Application::Reset(); }};
}
HOST_INSTALL_SERVICE(ApplicationService);
}  // namespace

}  // namespace Host
