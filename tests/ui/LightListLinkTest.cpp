// The light list window and the main window's page working together: a light picked
// alone on the page is the selected row of the list, the list's properties command
// opens the light dialog of the main window for its row's light, and the list offers
// the File menu's light list export. In process and offscreen.
#include <QMenu>
#include <QTableView>

#include "model/Selection.h"
#include "support/EditingForm.h"
#include "ui/dialogs/LightPrpDlg.h"
#include "ui/dialogs/LtListForm.h"
#include "ui/main/commands/ToolWindowCommands.h"

namespace lumaplot {
namespace {

class LightListLinkTest : public test::EditingForm {
 protected:
  TLtListForm& ShownList() {
    form->Action(TActionId::ShowList)->trigger();
    TLtListForm& list = *form->Dialogs().Find<TLtListForm>();
    list.Timer1Timer();
    return list;
  }
  int SelectedRow(TLtListForm& list) {
    const QModelIndexList rows = list.LightGrid()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
  }
};

TEST_F(LightListLinkTest, APickOnThePageSelectsItsRow) {
  Start();
  const TLibItem par = test::LibraryType("PAR", Circle, 20, 20, {RoleRed});
  TLightCell* left = test::AddLight(Doc(), par, 100, 100, 0);
  TLightCell* right = test::AddLight(Doc(), par, 300, 100, 1);
  TLtListForm& list = ShownList();
  ASSERT_EQ(list.RowCount(), 2);
  form->Action(TActionId::ModeNormal)->trigger();

  Click(right->X1 + 10, right->Y1 + 10);
  ASSERT_EQ(Doc().Selection, (TLightList{right}));
  ASSERT_EQ(list.RowLight(SelectedRow(list)), right);
  Click(left->X1 + 10, left->Y1 + 10);
  EXPECT_EQ(list.RowLight(SelectedRow(list)), left);
  // Adding to the selection picks no row of its own.
  Click(right->X1 + 10, right->Y1 + 10, Qt::ShiftModifier);
  EXPECT_EQ(list.RowLight(SelectedRow(list)), left);
}

TEST_F(LightListLinkTest, TheListsPropertiesOpenTheLightDialogForItsRow) {
  Start();
  const TLibItem par = test::LibraryType("PAR", Circle, 20, 20, {RoleRed});
  TLightCell* first = test::AddLight(Doc(), par, 100, 100, 0);
  TLightCell* second = test::AddLight(Doc(), par, 300, 100, 1);
  SetSelected(Doc(), first, true);
  Doc().Primary = first;
  TLtListForm& list = ShownList();
  list.SelectLight(second);

  TLightCell* edited = nullptr;
  bool multi = true;
  WhenShown<TLightPrpDlg>([&](TLightPrpDlg& dialog) {
    edited = dialog.Target();
    multi = dialog.Multi();
    dialog.accept();
  });
  list.PopPropItem()->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(edited, second);
  EXPECT_FALSE(multi);
  EXPECT_EQ(Doc().Selection, (TLightList{second}));
  EXPECT_TRUE(Doc().Modified);

  // Cancel leaves the plot as it was.
  Doc().Modified = false;
  WhenShown<TLightPrpDlg>([](TLightPrpDlg& dialog) { dialog.reject(); });
  list.PopPropItem()->trigger();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(Doc().Modified);
}

TEST_F(LightListLinkTest, TheListOffersTheLightListExport) {
  Start();
  TLtListForm& list = ShownList();
  EXPECT_TRUE(list.PopupMenu()->actions().contains(form->Action(TActionId::FileList)));
}

}  // namespace
}  // namespace lumaplot
