/*
 * Tests a list box's item list against its window. Edits of Items must reach the window and its
 * count. The selection index must follow its string through inserts, sorts and exchanges. User
 * clicks and keys must raise OnClick and OnDblClick. A recreated or late-created window must keep
 * the items, the selection and the top row. A form holding a list box and an edit must stream to
 * text and back unchanged. The fixture's shown form and 10-pixel rows let a row be hit by screen
 * point. A subclass that overrides ItemsChanged records every change the list reports, with or
 * without a window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tarvex.h"
#include "tests/framework/controls/controls_fixture.h"

namespace framework::test {
namespace {

using TList = std::vector<std::string>;

// Reads the items back one at a time through Count and Strings, so comparing the result with a
// TList checks order as well as content. An empty list gives an empty vector.
TList ItemsOf(const TCustomListBox* Box) {
  TList Result;
  for (int I = 0; I < Box->Items()->Count(); ++I) Result.push_back(Box->Items()->Strings(I));
  return Result;
}

// A shown form with a focused list box of rows 10 pixels high.
class ListBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 400, 300);
    Box = new TListBox(Form);
    Box->SetParent(Form);
    // The box is 64 pixels high. With 10-pixel rows, a client point at y 40 falls in the fifth row
    // band, below any item in lists of two or three.
    Box->SetBounds(10, 10, 150, 64);
    Box->SetItemHeight(10);
    Form->Show();
    // OnClick records the index selected at the moment it fires, so Events shows both that a click
    // fired and where it landed.
    Box->OnClick = [this](TObject*) {
      Events.push_back("Click " + std::to_string(Box->ItemIndex()));
    };
    Box->OnDblClick = [this](TObject*) { Events.push_back("DblClick"); };
  }

  // Gives the screen point in the middle of a row. Row 2 gives client point (20, 25), inside that
  // row's band of 20 to 29, converted for the input functions.
  TPoint RowPoint(int Row) const { return Box->ClientToScreen({20, Row * 10 + 5}); }

  TForm* Form = nullptr;
  TListBox* Box = nullptr;
  TList Events;
};

TEST_F(ListBoxTest, ItemsLiveInTheWindow) {
  Box->Items()->Add("one");
  Box->Items()->Add("two");
  Box->Items()->Insert(0, "zero");
  EXPECT_EQ(ItemsOf(Box), (TList{"zero", "one", "two"}));
  // LB_GETCOUNT asks the window itself, so a count of 3 shows the strings reached the window and
  // not only the item list.
  EXPECT_EQ(Box->Perform(LB_GETCOUNT), 3);
  Box->Items()->SetStrings(1, "ONE");
  Box->Items()->Delete(2);
  EXPECT_EQ(ItemsOf(Box), (TList{"zero", "ONE"}));
  // With two items, Strings(2) is one past the end and a negative index is out of range. Insert(5)
  // is out of range because only positions 0 to 2 can take a new item.
  EXPECT_THROW(Box->Items()->Strings(2), EStringListError);
  EXPECT_THROW(Box->Items()->Delete(-1), EStringListError);
  EXPECT_THROW(Box->Items()->Insert(5, "x"), EStringListError);
  Box->Clear();
  EXPECT_EQ(Box->Items()->Count(), 0);
}

// Index 7 of three items clears the selection to -1 rather than raising. After an insert at 0, the
// item that was at 1 is at 2 and stays selected. None of these calls fire OnClick.
TEST_F(ListBoxTest, ItemIndexSelectsWithoutAClick) {
  Box->Items()->SetText("a\nb\nc\n");
  EXPECT_EQ(Box->ItemIndex(), -1);
  Box->SetItemIndex(2);
  EXPECT_EQ(Box->ItemIndex(), 2);
  Box->SetItemIndex(7);
  EXPECT_EQ(Box->ItemIndex(), -1);
  Box->SetItemIndex(1);
  Box->Items()->Insert(0, "first");
  EXPECT_EQ(Box->ItemIndex(), 2) << "the selection stays on its item";
  EXPECT_TRUE(Events.empty());
}

// The click on row 1 gives Click 1, and Down moves on to row 2, giving Click 2. The click on row
// 2, already selected, adds nothing. The double click on row 0 gives Click 0, then DblClick.
TEST_F(ListBoxTest, UserSelectionFiresOnClickAndDoubleClickOnDblClick) {
  Box->Items()->SetText("a\nb\nc\n");
  input::Click(RowPoint(1));
  input::PressKey(VK_DOWN);
  input::Click(RowPoint(2));
  input::DoubleClick(RowPoint(0));
  EXPECT_EQ(Events, (TList{"Click 1", "Click 2", "Click 0", "DblClick"}))
      << "a click on the selected row changes nothing";
}

// The expected order ignores case: Beta, alpha, Gamma sorts to alpha, Beta, Gamma, so Beta,
// selected at 0, moves to 1. In a sorted list Add places delta between Beta and Gamma, and Insert
// at a position raises. Exchange still swaps positions, and the selection at 3 (Gamma) follows
// Gamma to 0.
TEST_F(ListBoxTest, SortedPlacesItemsAndKeepsTheSelectedOne) {
  Box->Items()->SetText("Beta\nalpha\nGamma\n");
  Box->SetItemIndex(0);
  Box->SetSorted(true);
  EXPECT_EQ(ItemsOf(Box), (TList{"alpha", "Beta", "Gamma"}));
  EXPECT_EQ(Box->ItemIndex(), 1);
  Box->Items()->Add("delta");
  EXPECT_EQ(ItemsOf(Box), (TList{"alpha", "Beta", "delta", "Gamma"}));
  EXPECT_THROW(Box->Items()->Insert(0, "x"), EStringListError);
  Box->SetItemIndex(3);
  Box->Items()->Exchange(0, 3);
  EXPECT_EQ(ItemsOf(Box), (TList{"Gamma", "Beta", "delta", "alpha"})) << "a sort by hand exchanges";
  EXPECT_EQ(Box->ItemIndex(), 0) << "the selection goes with its string";
  // The order made by hand must survive the change of window without being re-sorted.
  Box->SetCtl3D(false);
  EXPECT_EQ(ItemsOf(Box), (TList{"Gamma", "Beta", "delta", "alpha"})) << "a new window keeps them";

  // With no owner and no parent this box has no window, so the same sorting, exchange and
  // selection rules are checked on the windowless item store. It lives on the stack and is
  // destroyed when the test ends.
  TListBox Loose(nullptr);
  Loose.SetSorted(true);
  Loose.Items()->SetText("b\nC\na\n");
  EXPECT_EQ(ItemsOf(&Loose), (TList{"a", "b", "C"})) << "sorted without a window as well";
  Loose.SetItemIndex(2);
  Loose.Items()->Exchange(0, 2);
  EXPECT_EQ(ItemsOf(&Loose), (TList{"C", "b", "a"}));
  EXPECT_EQ(Loose.ItemIndex(), 0);
}

TEST_F(ListBoxTest, RecreatedWindowKeepsItemsSelectionAndTop) {
  // Twenty rows of 10 pixels overflow the 64-pixel box, so TopIndex 10 is a real scroll position
  // that the new window has to restore.
  for (int I = 0; I < 20; ++I) Box->Items()->Add("item " + std::to_string(I));
  Box->SetItemIndex(12);
  Box->SetTopIndex(10);
  Box->SetCtl3D(false);
  EXPECT_EQ(Box->Items()->Count(), 20);
  EXPECT_EQ(Box->Items()->Strings(19), "item 19");
  EXPECT_EQ(Box->ItemIndex(), 12);
  EXPECT_EQ(Box->TopIndex(), 10);
  EXPECT_EQ(Box->ItemHeight(), 10);
  EXPECT_TRUE(GetWindowLong(Box->Handle(), GWL_STYLE) & WS_BORDER);
}

// Later has an owner but no parent, so it has no window yet. Deleting x while z is selected moves
// the selection from 2 to 1, and SetParent must carry both strings and that index into the new
// window.
TEST_F(ListBoxTest, ItemsWithoutAWindowReachTheWindow) {
  auto* Later = new TListBox(Form);
  Later->Items()->SetText("x\ny\nz\n");
  Later->SetItemIndex(2);
  Later->Items()->Delete(0);
  EXPECT_EQ(Later->ItemIndex(), 1);
  Later->SetParent(Form);
  ASSERT_TRUE(Later->HandleAllocated());
  EXPECT_EQ(ItemsOf(Later), (TList{"y", "z"}));
  EXPECT_EQ(Later->ItemIndex(), 1);
}

// A list box that notes each change of its items it is told of, with the string then at the
// index.
class TWatchedListBox : public TListBox {
 public:
  using TListBox::TListBox;

  // Each entry is the change name, followed, when the index is not negative, by the string then at
  // that index and the index itself.
  TList Told;

 protected:
  // Names is indexed by the TListChange value, so the entries must match that enum's order. The
  // string is read when the change is told, so the log shows whether the change was already
  // applied. A negative index, as a clear gives, adds only the name.
  void ItemsChanged(TListChange Change, int Index) override {
    static const char* const Names[] = {"in ", "out ", "clear"};
    Told.push_back(Names[Change] +
                   (Index < 0 ? "" : Items()->Strings(Index) + std::to_string(Index)));
  }
};

// Exchange(0, 2) of a, b, c is told as two out/in pairs: out a0, in c0, out c2, in a2. Delete(1)
// is told as out b1 while b is still readable. The failed Delete(5) tells nothing. Turning sorting
// on tells a clear, and Add of a after b tells in a0, the place it was put.
TEST_F(ListBoxTest, ItemsTellEachChangeWithOrWithoutAWindow) {
  for (const bool Windowed : {false, true}) {
    SCOPED_TRACE(Windowed ? "in the window" : "without a window");
    // A new box is made on each pass, owned by Form, so the second pass starts with an empty list
    // and an empty Told.
    auto* Watched = new TWatchedListBox(Form);
    if (Windowed) Watched->SetParent(Form);
    ASSERT_EQ(Watched->HandleAllocated(), Windowed);
    TStrings& Items = *Watched->Items();
    Items.Add("b");
    Items.Insert(0, "a");
    Items.Add("c");
    Items.Exchange(0, 2);
    Items.Delete(1);
    EXPECT_THROW(Items.Delete(5), EStringListError);
    Items.Clear();
    EXPECT_EQ(Watched->Told, (TList{"in b0", "in a0", "in c2", "out a0", "in c0", "out c2", "in a2",
                                    "out b1", "clear"}));
    Watched->Told.clear();
    Watched->SetSorted(true);
    Items.Add("b");
    Items.Add("a");
    EXPECT_EQ(Watched->Told, (TList{"clear", "in b0", "in a0"}))
        << "a re-sort tells its strings anew, a sorted list where it put each";
  }
}

// Client y 15 lies in row 1, whose band is 10 to 19. Y 40 lies below both rows: it gives -1 when
// the flag is true and 2, one past the last item, when it is false. A negative x gives -1.
// ItemRect past the items is an empty rect, and a row height of 0 raises.
TEST_F(ListBoxTest, ItemAtPosAndItemRect) {
  Box->Items()->SetText("a\nb\n");
  EXPECT_EQ(Box->ItemAtPos({5, 15}, true), 1);
  EXPECT_EQ(Box->ItemAtPos({5, 40}, true), -1);
  EXPECT_EQ(Box->ItemAtPos({5, 40}, false), 2);
  EXPECT_EQ(Box->ItemAtPos({-5, 5}, false), -1);
  EXPECT_EQ(Box->ItemRect(1), (TRect{0, 10, Box->ClientWidth(), 20}));
  EXPECT_EQ(Box->ItemRect(2), TRect());
  EXPECT_THROW(Box->SetItemHeight(0), EInvalidOperation);
}

// The box is empty, so client point (20, 40) shows only background. Subtracting the form window's
// screen rect turns the point into a pixel position in the rendered form image.
TEST_F(ListBoxTest, BackgroundComesFromTheControl) {
  Box->SetColor(clAqua);
  TRect Window;
  GetWindowRect(Form->Handle(), Window);
  const TPoint P = Box->ClientToScreen({20, 40});
  EXPECT_EQ(RenderWindow(Form->Handle()).Pixel(P.X - Window.Left, P.Y - Window.Top),
            ColorPixel(clAqua));
}

TEST_F(ListBoxTest, FormWithEditAndListBoxStreamsBack) {
  // The classes are registered so that ReadComponentText can build objects from the class names in
  // the text.
  RegisterClass(TForm::StaticClass());
  RegisterClass(TEdit::StaticClass());
  RegisterClass(TListBox::StaticClass());
  Form->SetName("Entry");
  Box->SetName("Choices");
  Box->Items()->SetText("first\nsecond line\nthird\n");
  Box->SetSorted(true);
  auto* Edit = new TEdit(Form);
  Edit->SetName("Name");
  Edit->SetParent(Form);
  Edit->SetBounds(200, 10, 150, 21);
  Edit->SetText("it's typed");
  Edit->SetMaxLength(20);
  Edit->SetCharCase(ecUpperCase);

  // The space in second line and the apostrophe in it's typed must both come back unchanged.
  // Writing the read copy must give the same text exactly, so any property lost or reordered on
  // the way fails the comparison.
  const std::string Text = WriteComponentText(Form);
  EXPECT_NE(Text.find("Items.Strings = ("), std::string::npos) << Text;
  // Read owns the copy, so it is destroyed at the end of the test, apart from Form.
  std::unique_ptr<TComponent> Read(ReadComponentText(Text));
  auto* Copy = dynamic_cast<TForm*>(Read.get());
  ASSERT_TRUE(Copy);
  EXPECT_EQ(WriteComponentText(Copy), Text);
  auto* CBox = dynamic_cast<TListBox*>(Copy->FindComponent("Choices"));
  auto* CEdit = dynamic_cast<TEdit*>(Copy->FindComponent("Name"));
  ASSERT_TRUE(CBox && CEdit);
  EXPECT_EQ(ItemsOf(CBox), (TList{"first", "second line", "third"}));
  EXPECT_TRUE(CBox->Sorted());
  EXPECT_EQ(CBox->ItemHeight(), 10);
  EXPECT_EQ(CBox->BoundsRect(), Box->BoundsRect());
  EXPECT_EQ(CEdit->Text(), "it's typed");
  EXPECT_EQ(CEdit->MaxLength(), 20);
  EXPECT_EQ(CEdit->CharCase(), ecUpperCase);
  EXPECT_EQ(CEdit->BoundsRect(), Edit->BoundsRect());
}

}  // namespace
}  // namespace framework::test
