/*
 * Follows translated text from a sheet document to a lookup: register the row types, initialise
 * the asset with a serializer that uses that registry, read its sheets into a LocalizationManager,
 * then choose a language before asking for strings.
 */
#include "game/data/tables/LocalizationRows.h"

#include <gtest/gtest.h>

#include "game/data/sheets/RSDSerializerDefaultLit.h"

namespace {

using namespace Framework::Data;
using Tallowpine::Localization::LocalizationManager;
using Tallowpine::Localization::SystemLanguage;

TEST(LocalizationRowsTest, LocalizeAssetBuildsTheManager) {
    auto registry = std::make_shared<RowTypeRegistry>();
    RegisterLocalizationRows(*registry);
    // Both sheets use the same row type and have one id each, so the lookups below succeed only if
    // the rows of both reach the manager.
    RSDAsset asset("Localize", {{"UI", "Tallowpine.Localization.LocalizationData"}, {"Items", "Tallowpine.Localization.LocalizationData"}},
                   R"({"UI":[{"Id":"OK","English":"OK","Korean":"확인"}],"Items":[{"Id":"Helm","English":"Helm","Korean":"투구"}]})");
    ASSERT_TRUE(asset.Init(std::make_shared<RSDSerializerDefaultLit>(registry)));
    LocalizationManager manager(ReadLocalizationSheet(asset));
    manager.SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(manager.GetLocalizedString("Helm"), "투구");
    EXPECT_EQ(manager.GetLocalizedString("OK"), "확인");
    // The rows have English and Korean columns but no Thai one, and a language without texts does
    // not count as supported.
    EXPECT_FALSE(manager.SupportLanguage(SystemLanguage::Thai));
}

}  // namespace
