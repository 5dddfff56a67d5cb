/*
 * Exercises a tagger that keeps its tags twice, as an ordered list for reading and as a set for
 * lookups, and a category that puts its name in front of its tags. The cases dwell on where list
 * and set can differ and on empty queries.
 */
#include "framework/tags/Tagger.h"

#include <gtest/gtest.h>

namespace {

using namespace Tallowpine::Tag;
using Tags = std::vector<std::string>;

TEST(TaggerTest, AddIsIdempotentAndRemoveOfAnAbsentTagChangesNothing) {
    Tagger tagger;
    tagger.AddTag("Elite");
    tagger.AddTag("Elite");
    tagger.AddTag("Monster");
    EXPECT_EQ(tagger.Tags(), (Tags{"Elite", "Monster"}));
    tagger.RemoveTag("Boss");
    EXPECT_EQ(tagger.Tags(), (Tags{"Elite", "Monster"}));
    tagger.RemoveTag("Elite");
    EXPECT_EQ(tagger.Tags(), (Tags{"Monster"}));
    EXPECT_FALSE(tagger.HasTag("Elite"));
}

TEST(TaggerTest, SetQueriesOnEmptyAndMixedSequences) {
    Tagger tagger(Tags{"OnGrounded", "Monster"});
    // No tag asked for means none is missing, so "all of" is true, while "any of" has nothing to
    // find and is false.
    EXPECT_TRUE(tagger.HasTags({}));
    EXPECT_FALSE(tagger.HasAnyOfTags({}));
    EXPECT_TRUE(tagger.HasTags({"Monster", "OnGrounded"}));
    EXPECT_FALSE(tagger.HasTags({"Monster", "OnAir"}));
    EXPECT_TRUE(tagger.HasAnyOfTags({"OnAir", "Monster"}));
    EXPECT_FALSE(tagger.HasTag("monster"));  // exact, case-sensitive
}

TEST(TaggerTest, ConstructorKeepsDuplicatesInTheListOnly) {
    Tagger tagger(Tags{"A", "A"});
    EXPECT_EQ(tagger.Tags().size(), 2u);
    tagger.RemoveTag("A");
    // One removal takes one of the two list entries but the set's single one, so list and lookup
    // now disagree.
    EXPECT_EQ(tagger.Tags(), (Tags{"A"}));
    EXPECT_FALSE(tagger.HasTag("A"));  // the set held it once
}

TEST(TaggerTest, DeserializedListAnswersWithoutAnyAdd) {
    Tagger tagger;
    tagger.Deserialize({"Monster", "Elite"});
    // The lookup must be built from the list that was read in, since AddTag never ran.
    EXPECT_TRUE(tagger.HasTag("Elite"));
    EXPECT_EQ(tagger.Id(), 0);
}

TEST(TagCategoryTest, TagsCarryTheCategoryPrefixButMatchPlainNames) {
    TagCategory kind("Kind", {"Boss", "Monster"});
    EXPECT_EQ(kind.GetTags(), (Tags{"Kind/Boss", "Kind/Monster"}));
    // The prefix is added only to what GetTags returns; lookups compare the bare name.
    EXPECT_TRUE(kind.HasTag("Boss"));
    EXPECT_FALSE(kind.HasTag("Kind/Boss"));
}

}  // namespace
