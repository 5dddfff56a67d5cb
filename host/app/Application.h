#pragma once
// Facts about the device and the build, and the few platform operations the game asks of the
// phone (is another app installed, open an address or another app's link, copy to the clipboard,
// go to the background, finish, end the own process). The
// headless host answers from settings with desktop defaults, never the machine it runs on, so a
// run repeats exactly; its platform records every operation for tests instead of doing it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

std::string_view RuntimePlatformName(RuntimePlatform platform);

struct ApplicationSettings {
    int systemMemoryMb = 8192;  // a desktop machine: the high class
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string version = "1.0.0";
    std::string buildInfo = "desktop\nheadless development build";  // the "BuildInfo" text
    // The device's system language by its English name ("English", "Vietnamese"...), as the
    // framework's language list names it; "Unknown" when the system has none the list knows.
    std::string systemLanguage = "English";
    // The deployment's prefix of store product ids ("com.example.game."); products are the prefix
    // followed by each store item's suffix. Empty: the suffixes alone.
    std::string storeProductPrefix;
    // The deployment's https address that checks store receipts; empty: none is checked, so no
    // store purchase is granted.
    std::string purchaseVerifierUrl;
    // The deployment's social pages: the network's app, and for the fan page and the player group
    // an in-app link and a web address. Empty: nothing opens.
    std::string socialAppBundleId;
    std::string fanpageAppLink;
    std::string fanpageAddress;
    std::string groupAppLink;
    std::string groupAddress;
};

// The operating system's side of the platform operations.
class IApplicationPlatform {
public:
    virtual ~IApplicationPlatform() = default;
    // Whether the system can launch the package; may throw when the query itself fails.
    virtual bool HasLaunchIntent(std::string_view bundleId) = 0;
    virtual void MoveTaskToBack() = 0;
    virtual void Finish() = 0;
    virtual void KillProcess() = 0;
    // A web address or another application's link; the system picks what opens it.
    virtual void OpenURL(std::string_view address) = 0;
    virtual void CopyToClipboard(std::string_view text) = 0;
};

// The default: a desktop has no other apps to launch; every call is recorded, nothing happens.
class HeadlessApplicationPlatform : public IApplicationPlatform {
public:
    enum class Call { LaunchIntentQuery, MoveTaskToBack, Finish, KillProcess, OpenURL, CopyToClipboard };
    struct Record {
        Call call;
        std::string argument;  // the bundle id of a query, the address opened, the text copied
    };

    std::vector<std::string> installedApps;  // what the queries find
    std::string queryFailure;                // non-empty: every query throws this

    const std::vector<Record>& calls() const { return calls_; }
    bool inBackground() const { return inBackground_; }
    bool finished() const { return finished_; }
    bool killed() const { return killed_; }
    const std::string& clipboard() const { return clipboard_; }

    bool HasLaunchIntent(std::string_view bundleId) override;
    void MoveTaskToBack() override;
    void Finish() override;
    void KillProcess() override;
    void OpenURL(std::string_view address) override;
    void CopyToClipboard(std::string_view text) override;

private:
    std::string clipboard_;
    std::vector<Record> calls_;
    bool inBackground_ = false;
    bool finished_ = false;
    bool killed_ = false;
};

class Application {
public:
    static const ApplicationSettings& Settings();
    static void Configure(ApplicationSettings settings);

    static int systemMemorySize() { return Settings().systemMemoryMb; }  // megabytes
    static RuntimePlatform platform() { return Settings().platform; }
    static const std::string& version() { return Settings().version; }
    static const std::string& buildInfo() { return Settings().buildInfo; }
    static const std::string& systemLanguage() { return Settings().systemLanguage; }

    // The frame rate the game asks for; -1 (the default) is the platform's own. Headless the
    // request is kept for a windowed back end and for tests: the program chooses its own steps.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The headless host never runs inside the authoring editor.
    static constexpr bool isEditor() { return false; }

    static IApplicationPlatform& Platform();
    static std::shared_ptr<IApplicationPlatform> PlatformShared();
    static void SetPlatform(std::shared_ptr<IApplicationPlatform> platform);
    // The default headless platform when it is the current one, else nullptr.
    static HeadlessApplicationPlatform* Headless();

    // Default settings, no frame-rate request and a fresh headless platform.
    static void Reset();
};

}  // namespace Host
