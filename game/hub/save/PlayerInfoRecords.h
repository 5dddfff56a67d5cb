/*
 * One strategy copies the live profile into the PlayerInfoSave record of the root and the other
 * copies it back; the two share one record name but differ in type name, and only the loader is
 * told whether this is the first load.
 */
#pragma once
// The profile's record: its saver and loader.

#include "game/hub/save/SaveContracts.h"

namespace Framework::Save {

class PlayerInfoSaveVer0 : public ISaveStrategy<SaveRootVer0> {
public:
    void Save(int version, SaveRootVer0& root, RecordOwners& hub) override;
    std::string TypeName() const override { return "PlayerInfoSaveVer0"; }
    std::string RecordName() const override { return "PlayerInfoSave"; }
};

class PlayerInfoLoaderVer0 : public ILoadStrategy<SaveRootVer0> {
public:
    void Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) override;
    std::string TypeName() const override { return "PlayerInfoLoaderVer0"; }
    std::string RecordName() const override { return "PlayerInfoSave"; }
};

}  // namespace Framework::Save
