#pragma once
// A view-asset loader that holds each load until the test finishes it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/AsyncViewLoader.h"

namespace MenuTest {

class FakeViewAssets : public Tallowpine::UI::IViewAssetLoader {
public:
    using Done = std::function<void(Tallowpine::UI::AsyncOperationStatus, Host::GameObject*)>;
    std::vector<std::pair<std::string, Done>> pending;
    std::vector<std::string> released;
    void LoadTemplateAsync(const std::string& key, Done done) override { pending.emplace_back(key, std::move(done)); }
    void Release(const std::string& key) override { released.push_back(key); }
};

}  // namespace MenuTest
