/*
 * Tests the image control's enlarging popup: which user actions open it under each EnlargeWhen
 * choice, how the size options set the popup's size, where it lands against the image and the
 * screen edges, what closes it, and how the fly-over repeats. PictavoEnlargeTest opens three items
 * with the image on the form, records each OnEnlarge state as a digit along with the point it was
 * given, and counts OnCloseUp calls. The parameterised suites derive from it and add a case
 * struct, plus an Act helper where the case is a user action. Every check reads the popup through
 * the fixture's Open, PopupRect and ShownSize helpers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/classes/reader.h"
#include "framework/classes/writer.h"
#include "framework/controls/panel.h"
#include "tests/dbimage/pictavo_fixture.h"

namespace tarvex::test {
namespace {

// The image on the form over items whose first photo is 30 x 20; OnEnlarge and OnCloseUp are
// counted.
class PictavoEnlargeTest : public PictavoTest {
 protected:
  // The base SetUp must run first, and the handlers can only be hooked after PlaceImage, because
  // that is where Image is created.
  void SetUp() override {
    PictavoTest::SetUp();
    OpenItems(3);
    PlaceImage();
    // States is stored as the character '0' + State, so the trigger table can compare whole runs
    // of events as a short string such as "222".
    Image->OnEnlarge = [this](TObject*, TEnlargeState State, TPoint& At) {
      States += char('0' + State);
      EnlargedAt = At;
    };
    Image->OnCloseUp = [this](TObject*) { ++ClosedUp; };
  }

  // One digit per OnEnlarge call, in order; it stays empty when the event never fired.
  std::string States;
  TPoint EnlargedAt;
  int ClosedUp = 0;
};

// uaEveryWay stands for every opening action in turn, so one case can show that nothing opens when
// no trigger is chosen.
enum TUserAction : uint8_t { uaClick, uaDoubleClick, uaTabIn, uaRest, uaEveryWay };

struct TriggerCase {
  const char* Name;
  TEnlargeWhens When;
  TUserAction Act;
  const char* States;  // the TEnlargeState values OnEnlarge saw, as digits
};

class PictavoTriggers : public PictavoEnlargeTest,
                        public ::testing::WithParamInterface<TriggerCase> {
 protected:
  // uaTabIn relies on Tab moving the focus from the edit that PlaceImage focused onto the image.
  // uaEveryWay calls Act again for a double-click, a rest and a tab-in, in that order.
  void Act(TUserAction Action) {
    switch (Action) {
      case uaClick: return input::Click(Middle(Image));
      case uaDoubleClick: return input::DoubleClick(Middle(Image));
      case uaTabIn: return input::PressKey(VK_TAB);
      case uaRest: return RestAt(Middle(Image));
      case uaEveryWay:
        for (TUserAction Each : {uaDoubleClick, uaRest, uaTabIn}) Act(Each);
    }
  }
};

// Each way opens the popup over the image's top-left corner, when chosen, and no other way does.
TEST_P(PictavoTriggers, OpenThePopupWhenChosen) {
  SetWhen(GetParam().When);
  Act(GetParam().Act);
  EXPECT_EQ(States, GetParam().States);
  // Opening and firing must agree, so a popup shown without OnEnlarge, or an event with no popup,
  // both fail.
  EXPECT_EQ(Open(), States.size() > 0);
  if (Open()) {
    EXPECT_EQ(EnlargedAt, CornerOnScreen());
    // The first photo is 30 x 20, since PhotoWidth(1) = 20 + 10 and PhotoHeight(1) = 15 + 5.
    EXPECT_EQ(ShownSize(), TPoint(PhotoWidth(1), PhotoHeight(1)));
  }
}

// With ewFocus, a click that focuses the image reports state 3 rather than 0. A rest of 350 ms
// covers several fly-over ticks but still yields a single "2".
INSTANTIATE_TEST_SUITE_P(
    Ways, PictavoTriggers,
    ::testing::Values(TriggerCase{"DefaultIgnoresAClick", {ewDblClick}, uaClick, ""},
                      TriggerCase{"DefaultOpensOnADoubleClick", {ewDblClick}, uaDoubleClick, "1"},
                      TriggerCase{"Click", {ewClick}, uaClick, "0"},
                      TriggerCase{"Focus", {ewFocus}, uaTabIn, "3"},
                      TriggerCase{"FocusByAClick", {ewFocus}, uaClick, "3"},
                      TriggerCase{"FlyOverFiresOnceWhileResting", {ewFlyOver}, uaRest, "2"},
                      TriggerCase{"NoneChosen", {}, uaEveryWay, ""}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(PictavoEnlargeTest, OnEnlargeMayMoveThePopup) {
  // This handler replaces the one from SetUp, so States stays empty here. It moves the popup to
  // (500, 400), and the popup's frame then starts at (498, 399).
  Image->OnEnlarge = [](TObject*, TEnlargeState, TPoint& At) { At = {500, 400}; };
  input::DoubleClick(Middle(Image));
  ASSERT_TRUE(Open());
  EXPECT_EQ(PopupRect().Left, 500 - 2) << "the image's border is taken off";
  EXPECT_EQ(PopupRect().Top, 400 - 1);
}

// Set applies the setters, Method is the method they should leave chosen, and Size is the popup's
// outer size.
struct SizeCase {
  const char* Name;
  std::function<void(TEnlargeOptions&)> Set;
  TEnlargeMethod Method;
  TPoint Size;
};

// The first photo is 30 x 20.
class PictavoSizes : public PictavoEnlargeTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PictavoSizes, SettersChooseTheMethodAndThePopupTakesItsSize) {
  TEnlargeOptions& Options = *Image->EnlargeOptions();
  GetParam().Set(Options);
  EXPECT_EQ(Options.EnlargeMethod(), GetParam().Method);
  input::DoubleClick(Middle(Image));
  ASSERT_TRUE(Open());
  EXPECT_EQ(TPoint(PopupRect().Width(), PopupRect().Height()), GetParam().Size);
}

// The 30 x 20 photo is scaled by percent with truncation: 50 gives 15 x 10, and 75 gives 22.5 x
// 15, so 22 x 15. Zero or negative values leave emOriginalSize. A fixed width on its own picks
// emFixed with a height of 0.
INSTANTIATE_TEST_SUITE_P(
    Methods, PictavoSizes,
    ::testing::Values(
        SizeCase{"OriginalSize", [](auto&) {}, emOriginalSize, {30, 20}},
        SizeCase{
            "HalfTruncates", [](auto& O) { O.SetEnlargePercentage(50); }, emPercentage, {15, 10}},
        SizeCase{"ThreeQuartersTruncate",
                 [](auto& O) { O.SetEnlargePercentage(75); },
                 emPercentage,
                 {22, 15}},
        SizeCase{"ZeroPercentIgnored",
                 [](auto& O) { O.SetEnlargePercentage(0); },
                 emOriginalSize,
                 {30, 20}},
        SizeCase{"NegativePercentIgnored",
                 [](auto& O) { O.SetEnlargePercentage(-50); },
                 emOriginalSize,
                 {30, 20}},
        SizeCase{"FixedWidthAloneIsFixed", [](auto& O) { O.SetFixedWidth(80); }, emFixed, {80, 0}},
        SizeCase{"Fixed",
                 [](auto& O) {
                   // The 80 x 60 popup needs both fixed sides set.
                   O.SetFixedWidth(80);
                   O.SetFixedHeight(60);
                 },
                 emFixed,
                 {80, 60}},
        SizeCase{"NegativeFixedIgnored",
                 [](auto& O) { O.SetFixedHeight(-1); },
                 emOriginalSize,
                 {30, 20}},
        SizeCase{"MethodSetLast",
                 [](auto& O) {
                   // Setting the method explicitly after the percentage overrides the emPercentage
                   // that the percentage chose.
                   O.SetEnlargePercentage(200);
                   O.SetEnlargeMethod(emOriginalSize);
                 },
                 emOriginalSize,
                 {30, 20}}),
    [](const auto& I) { return std::string(I.param.Name); });

// A 101-pixel picture at 50% becomes 50 pixels: the product is truncated toward zero.
TEST_F(PictavoEnlargeTest, PercentageTruncatesAnOddSize) {
  // Resets the fixture so this test starts from freshly opened items.
  TearDown();
  SetUp();
  Table->Edit();
  // Record 1's photo becomes 101 x 51 and is posted before the image opens. At 50% it becomes 50.5
  // x 25.5, truncated to 50 x 25.
  Field("Photo")->SetAsString(Bmp(101, 51));
  Table->Post();
  Image->EnlargeOptions()->SetEnlargePercentage(50);
  input::DoubleClick(Middle(Image));
  ASSERT_TRUE(Open());
  EXPECT_EQ(TPoint(PopupRect().Width(), PopupRect().Height()), TPoint(50, 25));
}

// Read from a stored form, a percentage or a fixed size does not choose the method: the stored
// method stands.
TEST_F(PictavoEnlargeTest, AStoredFormKeepsItsMethod) {
  // The reader makes components from the class names in the text, so each class it meets is
  // registered first.
  RegisterClass(TForm::StaticClass());
  RegisterClass(TPictavo::StaticClass());
  RegisterClass(TEdit::StaticClass());
  auto Stored = std::make_unique<TForm>(nullptr);
  Stored->SetName("PhotoForm");
  auto* Photo = new TPictavo(Stored.get());
  Photo->SetParent(Stored.get());
  Photo->SetName("Photo");
  // The percentage and fixed width are set before the method, so the stored method differs from
  // what those setters would choose. After reading, their values come back while the method stays
  // emOriginalSize.
  Photo->EnlargeOptions()->SetEnlargePercentage(50);
  Photo->EnlargeOptions()->SetFixedWidth(70);
  Photo->EnlargeOptions()->SetEnlargeMethod(emOriginalSize);
  Photo->EnlargeOptions()->SetEnlargeWhen({ewClick, ewFlyOver});
  const std::string Text = WriteComponentText(Stored.get());
  auto Read = std::make_unique<TForm>(nullptr);
  ReadComponentText(Text, Read.get());
  // The copy is found by its component name, so the name set on the stored image must match.
  auto* Copy = dynamic_cast<TPictavo*>(Read->FindComponent("Photo"));
  ASSERT_TRUE(Copy);
  EXPECT_EQ(Copy->EnlargeOptions()->EnlargeMethod(), emOriginalSize);
  EXPECT_EQ(Copy->EnlargeOptions()->EnlargePercentage(), 50);
  EXPECT_EQ(Copy->EnlargeOptions()->FixedWidth(), 70);
  EXPECT_EQ(Copy->EnlargeOptions()->EnlargeWhen(), TEnlargeWhens({ewClick, ewFlyOver}));
}

struct EdgeCase {
  const char* Name;
  int FormLeft, FormTop;
  TEnlargeAlignHorizontally Horizontally;
  TEnlargeAlignVertically Vertically;
  // RightEdges true means the popup's right edge matches the image's; false means the left edges
  // match. BottomEdges works the same way for the bottom and top.
  bool RightEdges, BottomEdges;  // which edges of the popup line up with the image's
};

// The image is 64 x 64 with a 2-pixel sunken border at (40, 40) on the form; its picture opens
// at 200 x 150.
class PictavoPlacement : public PictavoEnlargeTest,
                         public ::testing::WithParamInterface<EdgeCase> {};

// FormLeft and FormTop move the form near a screen edge. The fixed 200 x 150 popup then either
// keeps the requested alignment or flips to stay on the screen.
TEST_P(PictavoPlacement, AlignsTwoEdgesAndStaysOnTheScreen) {
  const EdgeCase& Case = GetParam();
  Form->SetBounds(Case.FormLeft, Case.FormTop, 300, 200);
  Image->EnlargeOptions()->SetFixedWidth(200);
  Image->EnlargeOptions()->SetFixedHeight(150);
  Image->EnlargeOptions()->SetAlignHorizontally(Case.Horizontally);
  Image->EnlargeOptions()->SetAlignVertically(Case.Vertically);
  input::DoubleClick(Middle(Image));
  ASSERT_TRUE(Open());
  TRect Frame;
  GetWindowRect(Image->Handle(), Frame);
  const TRect Popup = PopupRect();
  EXPECT_EQ(Popup.Width(), 200);
  EXPECT_EQ(Popup.Height(), 150);
  if (Case.RightEdges)
    EXPECT_EQ(Popup.Right, Frame.Right);
  else
    EXPECT_EQ(Popup.Left, Frame.Left);
  // A popup opened upward ends 1 pixel above the image frame's bottom; one opened downward starts
  // 1 pixel below its top.
  if (Case.BottomEdges)
    EXPECT_EQ(Popup.Bottom, Frame.Bottom - 1);
  else
    EXPECT_EQ(Popup.Top, Frame.Top + 1);
  EXPECT_GE(Popup.Left, 0);
  EXPECT_GE(Popup.Top, 0);
  EXPECT_LE(Popup.Right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(Popup.Bottom, GetSystemMetrics(SM_CYSCREEN));
}

// Asking for daTop means opening upward, and daRight means opening toward the left. When there is
// no room in the asked direction, the popup turns the other way, and near the right or bottom edge
// it turns even when daLeft or daBottom was asked.
INSTANTIATE_TEST_SUITE_P(
    ScreenEdges, PictavoPlacement,
    ::testing::Values(EdgeCase{"TopLeftDownward", 0, 0, daLeft, daBottom, false, false},
                      EdgeCase{"TopEdgeHasNoRoomAbove", 0, 0, daLeft, daTop, false, false},
                      EdgeCase{"LeftEdgeHasNoRoomLeft", 0, 300, daRight, daBottom, false, false},
                      EdgeCase{"RightEdgeAlignsRight", 900, 300, daLeft, daBottom, true, false},
                      EdgeCase{"RightAskedFor", 400, 300, daRight, daBottom, true, false},
                      EdgeCase{"BottomEdgeOpensUpward", 400, 640, daLeft, daBottom, false, true},
                      EdgeCase{"UpwardAskedFor", 400, 300, daLeft, daTop, false, true},
                      EdgeCase{"BottomRightCorner", 900, 640, daLeft, daBottom, true, true}),
    [](const auto& I) { return std::string(I.param.Name); });

enum TClosing : uint8_t { clEscape, clClickOnPopup, clFocusLeaves, clPressElsewhere };

struct CloseCase {
  const char* Name;
  TClosing Act;
};

// clFocusLeaves clicks the edit. clPressElsewhere clicks the panel, which the test must place
// before acting.
class PictavoClosing : public PictavoEnlargeTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void Act(TClosing Closing) {
    switch (Closing) {
      case clEscape: return input::PressKey(VK_ESCAPE);
      case clClickOnPopup: return input::Click(Popup()->ClientToScreen({5, 5}));
      case clFocusLeaves: return input::Click(Middle(Other));
      case clPressElsewhere: return input::Click(Middle(Panel));
    }
  }
  TPanel* Panel = nullptr;
};

TEST_P(PictavoClosing, ClosesThePopupAndTellsOnce) {
  // The panel sits clear of the image and of the 30 x 20 popup opened over its corner.
  Panel = Place<TPanel>(300, 100, 80, 40);
  input::DoubleClick(Middle(Image));
  ASSERT_TRUE(Open());
  Act(GetParam().Act);
  input::AdvanceTime(10);
  // A null EnlargeImage means the popup was freed, not just hidden. The 10 ms advance gives a
  // deferred close time to run.
  EXPECT_EQ(Image->EnlargeImage(), nullptr);
  EXPECT_EQ(ClosedUp, 1);
}

INSTANTIATE_TEST_SUITE_P(Occasions, PictavoClosing,
                         ::testing::Values(CloseCase{"Escape", clEscape},
                                           CloseCase{"ClickOnThePopup", clClickOnPopup},
                                           CloseCase{"FocusLeaves", clFocusLeaves},
                                           CloseCase{"PressElsewhere", clPressElsewhere}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(PictavoEnlargeTest, FreeingTheImageClosesThePopup) {
  input::DoubleClick(Middle(Image));
  ASSERT_TRUE(Open());
  // The handle is taken first because Popup() reaches the popup through Image. Image is nulled
  // after the delete so no later helper uses the freed pointer.
  const HWND PopupWindow = Popup()->Handle();
  delete Image;
  Image = nullptr;
  EXPECT_EQ(ClosedUp, 1);
  EXPECT_FALSE(IsWindow(PopupWindow));
}

// Outside a grid, the fly-over refreshes the open popup while the pointer rests; after a click
// on the popup it waits for the pointer to leave the image and come back.
TEST_F(PictavoEnlargeTest, FlyOverReopensOnlyAfterThePointerLeft) {
  SetWhen({ewFlyOver});
  RestAt(Middle(Image));
  ASSERT_TRUE(Open());
  RestAt(Middle(Other));
  EXPECT_FALSE(Open()) << "leaving the image closes it";
  EXPECT_EQ(ClosedUp, 1);
  RestAt(Middle(Image));
  ASSERT_TRUE(Open()) << "back over the image";
  // A click on the popup closes it, and the next rest over the image must not reopen it.
  input::Click(Popup()->ClientToScreen({5, 5}));
  input::AdvanceTime(10);
  EXPECT_FALSE(Open());
  RestAt(Middle(Image));
  EXPECT_FALSE(Open()) << "the pointer has not left";
  // Only after the pointer rests on the edit does a return to the image open the popup again,
  // making three fly-over openings in all: "222".
  RestAt(Middle(Other));
  RestAt(Middle(Image));
  EXPECT_TRUE(Open());
  EXPECT_EQ(States, "222");
}

TEST_F(PictavoEnlargeTest, FlyOverStopsWhenItIsNoLongerChosen) {
  SetWhen({ewFlyOver});
  // Each SetWhen replaces the whole set, so choosing only ewDblClick turns the fly-over off.
  SetWhen({ewDblClick});
  RestAt(Middle(Image));
  EXPECT_FALSE(Open());
  SetWhen({ewDblClick, ewFlyOver});
  RestAt(Middle(Image));
  EXPECT_TRUE(Open());
}

}  // namespace
}  // namespace tarvex::test
