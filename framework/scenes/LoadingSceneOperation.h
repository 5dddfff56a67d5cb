#pragma once
// A small wrapper of the host's scene-load operation, reading its progress 0.1 higher (so a
// load that has just begun shows something). The scene manager reads the operation itself.

#include <utility>

#include "host/scenes/SceneLoader.h"

namespace Tallowpine::SceneManagement {

class LoadingSceneOperation {
public:
    LoadingSceneOperation() = default;  // around a fresh, empty host operation
    explicit LoadingSceneOperation(Host::AsyncOperation operation) : _asyncOperation(std::move(operation)) {}

    float Progress() const { return _asyncOperation.progress() + 0.1f; }
    bool IsDone() const { return _asyncOperation.isDone(); }

    // Made on first use; it never finishes.
    static const LoadingSceneOperation& NullOperation() {
        static const LoadingSceneOperation null;
        return null;
    }

private:
    Host::AsyncOperation _asyncOperation;
};

}  // namespace Tallowpine::SceneManagement
