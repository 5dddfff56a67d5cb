#pragma once
// The part of an ad button that shows the button and its notification icon only while a rewarded
// ad is ready. The placement is chosen from the AdsKey names when the button is authored.

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Host::UI {
class Image;
}

namespace Framework {

class IAdsManager;

class RewardAdsButtonLogic : public Host::Behaviour {
public:
    Host::Handle<Host::GameObject> button;
    Host::Handle<Host::UI::Image> notificationIcon;
    bool hideWhenNoAds = true;
    std::string placement;

    // The ads manager it asks; the screen that holds the button sets it.
    void SetAdsManager(const IAdsManager* ads) { ads_ = ads; }
    // The placement names an author may choose from.
    static std::vector<std::string_view> GetKey();
    static void DeclareFields(Host::TypeBuilder<RewardAdsButtonLogic>& builder);

protected:
    void Update() override;

private:
    Host::RuntimeOnly<const IAdsManager*> ads_;
};

}  // namespace Framework
