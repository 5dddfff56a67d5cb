#pragma once
// The tower screen of the menu: the tower stands in the world as a column of floors built
// bottom-up from the tower table, the current floor marked and the floors above it locked. A tap
// on a floor selects it and fills the floor detail; a vertical drag moves the camera up and down
// the tower, held inside the tower's camera boundaries.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/math/Vector.h"
#include "host/physics/Physics2D.h"

namespace Host {
class Camera;
class SpriteRenderer;
}  // namespace Host
namespace Host::CameraKit {
class CameraNumericBoundaries2D;
}
namespace Host::UI {
class TextLabel;
}
namespace Framework {
class TowerDatabase;
}

namespace Framework::Stages {

class TowerProgression;
class FloorDetailPresenter;

// One floor of the tower (the floor template's root).
class TowerFloor : public Host::Behaviour {
public:
    Host::Handle<Host::SpriteRenderer> floorGraphic;
    Host::Handle<Host::SpriteRenderer> highlight;
    Host::Handle<Host::SpriteRenderer> lockImage;
    Host::Handle<Host::UI::TextLabel> floorNumberText;
    Host::Handle<Host::Transform> markEffectRoot;
    int Id = 0;

    int SortingOrder() const;
    void SetFloorNumber(int number);
    // The graphic gets the order, the highlight one more, the lock two more.
    void SetSortingOrder(int order);
    void SetActiveLock(bool active);
    void SetActiveHighlight(bool active);
    void SetHighlightAlpha(float alpha);
    void SetMarkEffect(Host::Transform& effect);

    bool IsLockShown() const;
    bool IsHighlightShown() const;
    float HighlightAlpha() const;

    static void DeclareFields(Host::TypeBuilder<TowerFloor>& builder);
};

// The tower (the tower template's root): floors spawned under its root, its roof above the top one.
class TowerBuildController : public Host::Behaviour {
public:
    Host::Handle<Host::GameObject> floorTemplate;
    std::string floorTemplateKey;  // the floor template by key, when no handle is set
    Host::Handle<Host::Transform> towerRoot;
    Host::Handle<Host::Transform> towerRoof;
    Host::Handle<Host::SpriteRenderer> towerBaseRenderer;
    Host::Handle<Host::SpriteRenderer> roofRenderer;
    Host::Handle<Host::Camera> towerCamera;
    Host::Handle<Host::CameraKit::CameraNumericBoundaries2D> cameraBoundaries;
    float startingY = 1.12f;  // local height of the first floor
    float floorGapY = 1.26f;  // between floors
    float roofGapY = 1.56f;   // the roof above the top floor

    Host::Transform& Transform() { return transform(); }
    Host::Camera* Camera() const;
    float TopBoundary() const;
    float BottomBoundary() const;
    // Bottom first; a floor given back to its pool reads as absent.
    const std::vector<Host::LifeHandle<TowerFloor>>& Floors() const { return _floors; }

    void AddFloor(int id, int floorNumber);
    // Gives back the floors still standing and forgets them all: a tower from the pool starts bare.
    void ResetFloors();
    // Lower floors draw over higher ones.
    void UpdateSortingOrder();
    TowerFloor* FindTowerFloor(int floorId) const;

    static void DeclareFields(Host::TypeBuilder<TowerBuildController>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::LifeHandle<TowerFloor>>> _floors;
};

class TowerSelectionView : public Tallowpine::UI::BaseView {
public:
    Host::Physics::LayerMask floorClickLayers = Host::Physics::kAllLayers;
    Host::Handle<Host::GameObject> towerTemplate;
    Host::Handle<Host::GameObject> markEffectTemplate;
    // The two templates by key, when no handle is set (a layout names them so).
    std::string towerTemplateKey;
    std::string markEffectTemplateKey;
    static void DeclareFields(Host::TypeBuilder<TowerSelectionView>& builder);
};

// What the top bar of the menu does for the tower screen; the menu fills it.
struct TowerTopBar {
    std::function<void(bool active, bool background, bool blur)> setActiveBackControl;
    std::function<void(const std::string& title)> setTitle;
    // The menu's canvas: screen-space overlay while the tower shows, screen-space camera after.
    std::function<void(bool overlay)> setOverlayCanvas;
};

class TowerSelectionPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr float TapRayLength = 20.f;
    static constexpr float CameraClampMargin = 2.f;

    TowerSelectionPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                            std::shared_ptr<FloorDetailPresenter> floorDetail, const TowerDatabase* towerDatabase,
                            const TowerProgression* progression, TowerTopBar topBar = {});

    TowerBuildController* Tower() const { return _tower.get(); }
    Host::Transform* CameraTarget() const { return _cameraTarget.get(); }
    TowerFloor* CurrentFloor() const { return _currentFloor.get(); }
    TowerFloor* SelectedFloor() const { return _selectedFloor.get(); }
    TowerSelectionView* View() const { return _view; }

    void CreateTowerScene(Host::GameObject& towerTemplate, Host::GameObject* markTemplate);
    TowerBuildController* CreateTower(Host::GameObject& towerTemplate);
    void SetCurrentFloor(int floorId);
    void SetCameraToCurrentFloor();
    void SelectFloor(int floorId);
    // A tap at a screen position while the screen shows: the floor under it is selected.
    void OnFingerTap(Host::Vector2 screenPosition);
    // A vertical drag between two screen heights moves the camera target by that distance in the world.
    void OnFingerDrag(float fromScreenY, float toScreenY);
    // The camera target held within [bottom + 2, top - 2].
    void ClampCameraTarget();

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override { ClampCameraTarget(); }

private:
    std::shared_ptr<FloorDetailPresenter> _floorDetail;
    const TowerDatabase* _towerDatabase;
    const TowerProgression* _progression;
    TowerTopBar _topBar;
    TowerSelectionView* _view = nullptr;
    Host::LifeHandle<TowerBuildController> _tower;
    Host::Handle<Host::Transform> _cameraTarget;
    Host::LifeHandle<Host::GameObject> _markEffect;
    Host::Handle<TowerFloor> _selectedFloor;
    Host::Handle<TowerFloor> _currentFloor;
    bool _listening = false;
};

}  // namespace Framework::Stages
