// Custom crop names that look alike to the user are one name: letter case, blanks of any kind and characters that
// show nothing set no two crops apart; everything else does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CustomCrops.h"

namespace CustomCrops = korvel::CustomCrops;

TEST(CustomCrops, NamesApartOnlyInLetterCaseBlanksOrInvisibleCharactersAreOneName)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"Oats", "OATS", true},
        {"Oats", "oats", true},
        {"My Oats", "  my   oats\t", true},
        {"My Oats", "My\u00A0Oats", true},        // no-break space
        {"My Oats", "My \u200BOats", true},       // zero-width space
        {"My Oats", "\uFEFFMy Oats\u2060", true}, // byte order mark, word joiner
        {"Oats", "Oa\u00ADts", true},             // soft hyphen
        {"Épeautre", "ÉPEAUTRE", true},           // Latin-1
        {"Žito", "žITO", true},                   // Latin Extended-A
        {"Овёс", "ОВЁС", true},                   // Cyrillic
        {"Βρώμη", "βΡΏΜΗ", true},                 // Greek
        {"My Oats", "MyOats", false},             // a blank is not nothing
        {"Oats", "Oats 2", false},
        {"Oats", "Oat", false},
        {"Oats\xff", "Oats", false}, // a byte that is no UTF-8 stays
        {"Oats\xff", "OATS\xff", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(CustomCrops::sameName(c.a, c.b), c.same);
    }
    EXPECT_EQ(CustomCrops::nameKey(" \u200B "), "") << "a name of blanks and invisible characters is empty";
}
