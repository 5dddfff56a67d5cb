#pragma once
// Whether a component takes part in the one-instance-per-type protocol of StagehostSingleton.

namespace Tallowpine::Singletons {

class ISingletonScenelet {
public:
    virtual ~ISingletonScenelet() = default;
    virtual bool isSingletonObject() const = 0;
};

}  // namespace Tallowpine::Singletons
