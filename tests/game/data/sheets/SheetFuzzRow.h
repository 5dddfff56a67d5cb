/*
 * Builds the common starting point for random sheet tests: Describe ties column names to FuzzRow
 * members, and the JSON in kSeedDocument uses those names as its keys. A column added to one has
 * to be added to the other, or the mutated documents hardly ever reach its parser.
 */
#pragma once
// A row class with one member of every cell kind, and a document that fills them all: the seed that
// the sheet reader's random-input test and its fuzz target mutate.

#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"

namespace SheetFuzz {

using namespace Framework::Data;

enum class FuzzKind { Small, Big };
TALLOWPINE_FLAGS(FuzzKind, Small, Big)

struct FuzzRow {
    std::string Id;
    int Level = 0;
    float Speed = 0;
    FuzzKind Kind = FuzzKind::Small;
    Host::Vector2 Pos;
    Host::Color Tint;
    Formula Curve;
    List<int> Counts;
    std::vector<LootParams> Loot;
    std::vector<LootDropParams> Drops;
    std::vector<AffixParams> Affixes;
    std::vector<IconLootParams> Icons;
    std::vector<StageEventParams> Events;
    std::vector<WaveMonsterInfo> Waves;
    std::optional<ConfigData> Config;
    static RowSchema<FuzzRow> Describe() {
        // The fuzz test's asset maps its sheet "Rows" to this exact type name, so a rename has to
        // be made in both places.
        return RowSchema<FuzzRow>("Framework.FuzzRow")
            .Property("Id", &FuzzRow::Id).Property("Level", &FuzzRow::Level).Property("Speed", &FuzzRow::Speed)
            .Property("Kind", &FuzzRow::Kind).Property("Pos", &FuzzRow::Pos).Field("Tint", &FuzzRow::Tint)
            .Field("Curve", &FuzzRow::Curve).Field("Counts", &FuzzRow::Counts).Field("Loot", &FuzzRow::Loot)
            .Field("Drops", &FuzzRow::Drops).Field("Affixes", &FuzzRow::Affixes).Field("Icons", &FuzzRow::Icons)
            .Field("Events", &FuzzRow::Events).Field("Waves", &FuzzRow::Waves).Field("Config", &FuzzRow::Config);
    }
};

// The first row fills all fifteen columns with text cells. The second leaves ten of them out and
// gives Level and Speed as JSON numbers, so the seed covers both ways of writing a number as well
// as absent cells.
inline const char* const kSeedDocument = R"doc({"Rows":[
 {"Id":"a","Level":"3","Speed":"1.5","Kind":"Small, Big","Pos":"(1;2)","Tint":"#FF8000","Curve":"baseVal*(1+tier)",
  "Counts":"1,2,3","Loot":"(Currency;Gold;100),(Stamina;5),","Drops":"(10;Item;Sword)","Affixes":"(Stat;Hp;Flat;1;5)",
  "Icons":"(x2;Icon;Currency;Gold;1)","Events":"(Elite;3)","Waves":"(Goblin;3),(Orc;2)","Config":"A=1,B=2"},
 {"Id":"b","Level":7,"Speed":2.5,"Curve":"2@6+f_max(1,2)","Waves":"Goblin"}]})doc";

}  // namespace SheetFuzz
