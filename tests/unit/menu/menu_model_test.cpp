/*
 * Checks how the menu addresses its labels and how much one label holds. Pages count from 0 and
 * positions from 1, so a button's program number is one more than its index in the flat label
 * array: page 1, position 10 is program 20 but entry 19. Labels are filled byte by byte through
 * append, whose result tells whether the byte was stored.
 */
#include "menu/menu_model.h"

#include <gtest/gtest.h>

namespace winkvor {
namespace {

struct NumberCase {
    const char* name;
    int page_index;
    int position;
    int program_number;
};

class ProgramNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ProgramNumber, IsPageIndexTimesTenPlusPosition) {
    EXPECT_EQ(programNumber(GetParam().page_index, GetParam().position), GetParam().program_number);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramNumber,
                         ::testing::Values(NumberCase{"FirstButton", 0, 1, 1},
                                           NumberCase{"LastOfFirstPage", 0, 10, 10},
                                           NumberCase{"FirstOfSecondPage", 1, 1, 11},
                                           NumberCase{"Page2Position5", 1, 5, 15},
                                           NumberCase{"LastButton", 19, 10, 200}),
                         [](const auto& row) { return std::string(row.param.name); });

// The model error mode shows: nothing read, every label empty rather than 36 spaces.
TEST(MenuModel, StartsWithEveryLabelEmpty) {
    const MenuModel model;
    for (int page = 0; page < kPageCount; ++page) {
        EXPECT_EQ(model.pageTitle(page).length(), 0) << page;
        for (int k = 1; k <= kPositionsPerPage; ++k) {
            EXPECT_EQ(model.buttonLabel(page, k).length(), 0) << page << "," << k;
        }
    }
}

// Button (page, k) and the page's title are separate labels: writing one leaves its neighbours
// alone.
TEST(MenuModel, LabelsAreAddressedByPageAndPosition) {
    MenuModel model;
    model.buttonLabel(1, 10).append('x');
    model.pageTitle(19).append('n');
    // Entry 19 is 1 * 10 + 10 - 1. Counting positions from 0 by mistake would put the 'x' in entry
    // 20, which is button (2, 1), checked below.
    EXPECT_EQ(model.button_labels[19].view(), "x");
    EXPECT_EQ(model.page_titles[19].view(), "n");
    EXPECT_EQ(model.buttonLabel(2, 1).length(), 0);
    EXPECT_EQ(model.buttonLabel(18, 10).length(), 0);
}

TEST(LabelText, StoresNoByteBeyondThe36th) {
    LabelText label;
    for (int i = 0; i < kLabelCapacity; ++i) {
        EXPECT_TRUE(label.append(static_cast<std::uint8_t>('a' + i % 26)));
    }
    EXPECT_FALSE(label.append('!'));
    EXPECT_EQ(label.length(), kLabelCapacity);
    // The last byte stored has i = 35, and 35 % 26 = 9 gives 'j'; the refused '!' must not have
    // replaced it.
    EXPECT_EQ(label.view().back(), 'j');
}

} // namespace
} // namespace winkvor
