// Where the page navigator puts its groups and which one it marks.
#include <gtest/gtest.h>

#include "wizard/mainwindow/PageNavigator.h"

namespace quenor::wizard::test {
namespace {

using State = TNavigatorGroupState;

TEST(PageNavigatorTest, GroupsShareTheHeightAndFollowThePageIndex) {
  const std::vector<TPageNavigatorItem> groups = {{0, 6, "Preparing"}, {7, 7, "Installing"}, {8, 2147483647, "Finish"}};
  struct Case {
    int pageIndex;
    State states[3];
  } cases[] = {
      {0, {State::Current, State::Ahead, State::Ahead}},
      {5, {State::Current, State::Ahead, State::Ahead}},
      {7, {State::Passed, State::Current, State::Ahead}},
      {8, {State::Passed, State::Passed, State::Current}},
  };
  for (const Case& c : cases) {
    // 145 / 3 high slots: the middle top, 62.5, goes to the even neighbour.
    const auto looks = LayOutPageNavigator(groups, c.pageIndex, 209, 145, 20);
    ASSERT_EQ(looks.size(), 3u);
    const int tops[] = {14, 62, 111};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(looks[i].Rect, (vcl::TRect{0, tops[i], 209, tops[i] + 20})) << c.pageIndex << " group " << i;
      EXPECT_EQ(looks[i].State, c.states[i]) << c.pageIndex << " group " << i;
    }
  }
}

}  // namespace
}  // namespace quenor::wizard::test
