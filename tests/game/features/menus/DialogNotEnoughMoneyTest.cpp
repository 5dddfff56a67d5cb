// The not-enough dialog: each button hides it before its action, and once hidden it is destroyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/menus/MenuStandIns.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"

namespace {

using Framework::Menus::DialogNotEnoughMoney;

TEST(DialogNotEnoughMoneyTest, EachButtonHidesTheDialogFirstAndAHiddenDialogIsDestroyed) {
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    for (const bool ad : {true, false}) {
        SCOPED_TRACE(ad ? "ad" : "ok");
        Host::Engine::Reset();
        auto& object = Host::GameObject::CreateWithRect("NotEnough");
        object.SetActive(false);
        auto& dialog = object.AddComponent<DialogNotEnoughMoney>();
        dialog.okBtn = &Host::GameObject::CreateWithRect("Ok", &object.transform()).AddComponent<Host::UI::Button>();
        dialog.adsBtn = &Host::GameObject::CreateWithRect("Ads", &object.transform()).AddComponent<Host::UI::Button>();
        dialog.canvasGroup = &object.AddComponent<Host::UI::CanvasGroup>();
        object.SetActive(true);
        std::vector<std::string> ran;
        dialog.OnOk = [&] { ran.push_back(dialog.isHiding() ? "ok after hiding" : "ok"); };
        dialog.onAdsREward = [&] { ran.push_back(dialog.isHiding() ? "ad after hiding" : "ad"); };
        dialog.Show();
        (ad ? dialog.adsBtn : dialog.okBtn)->onClick.Invoke();
        EXPECT_EQ(ran, std::vector<std::string>{ad ? "ad after hiding" : "ok after hiding"});
        const Host::Handle<DialogNotEnoughMoney> handle(&dialog);
        for (int i = 0; i < 20; ++i) Host::Engine::Step(0.05f);
        EXPECT_FALSE(handle);
    }
    Host::Engine::Reset();
    Host::Log::Reset();
}

}  // namespace
