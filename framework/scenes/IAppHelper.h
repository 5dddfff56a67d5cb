#pragma once
// The platform operations the scene manager hands out (installed-app query, background, quit, end
// the own process). The game supplies the implementation through SceneManagementHooks.

#include <string_view>

namespace Tallowpine::SceneManagement {

class IAppHelper {
public:
    virtual ~IAppHelper() = default;
    virtual bool CheckAppInstalled(std::string_view bundleId) = 0;
    virtual void MoveToBackground() = 0;
    virtual void Quit() = 0;
    virtual void ForceKillProcess() = 0;
};

}  // namespace Tallowpine::SceneManagement
