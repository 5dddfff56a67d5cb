// The not-enough dialog, from its own layout: each button hides it before its action, and once
// hidden it is destroyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/menus/DialogNotEnoughMoney.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"

namespace {

using Framework::Menus::DialogNotEnoughMoney;

TEST(DialogNotEnoughMoneyTest, EachButtonHidesTheDialogFirstAndAHiddenDialogIsDestroyed) {
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    for (const bool ad : {true, false}) {
        SCOPED_TRACE(ad ? "ad" : "ok");
        Host::Engine::Reset();
        // The game's own layout, as its row of the dialog table opens it.
        (void)DialogNotEnoughMoney::DialogData();  // registers the layout
        const auto layout = Host::TemplateRegistry::Get(DialogNotEnoughMoney::TemplateKey());
        ASSERT_TRUE(layout);
        auto* made = Host::Instantiate(*layout).GetComponent<DialogNotEnoughMoney>();
        ASSERT_NE(made, nullptr);
        auto& dialog = *made;
        ASSERT_TRUE(dialog.okBtn && dialog.adsBtn && dialog.canvasGroup);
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
