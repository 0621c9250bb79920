// The batch-add dialog (its fields, the rule of its OK button, what it keeps between
// showings) and the stretch dialog (its bar, preset buttons and modes, moving the
// selection live), each opened by its command of the main window.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/Selection.h"
#include "support/EditingForm.h"
#include "ui/dialogs/MulLayDlg.h"
#include "ui/dialogs/StretchDlg.h"
#include "ui/main/MainBars.h"
#include "ui/qt/NumberEdit.h"
#include "util/IniFile.h"

// Lets gtest print a QString in a failure message as its text in quotes, converted with
// toStdString.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace lumaplot {
namespace {

using test::AddLight;

// Fixture for the batch-add and stretch dialogs: it adds selected lights by type name and opens
// each dialog through its main-window action, acting inside it while it is modal.
class BatchStretchDlgTest : public test::EditingForm {
 public:
  // The name must be in the core's library, since the index from IndexOfName is used without a
  // check.
  const TLibItem& Type(const char* name) {
    const TLightLib& library = core->Library();
    return library.Items[library.IndexOfName(name)];
  }
  // The new light is also selected, because the stretch dialog moves the selection.
  TLightCell* Light(const char* type, int x, int y) {
    TLightCell* cell = AddLight(Doc(), Type(type), x, y);
    SetSelected(Doc(), cell, true);
    return cell;
  }
  // UpdateActions comes first so the action's state follows the document as the test just left it,
  // such as a fresh selection.
  void Run(TActionId id) {
    form->UpdateActions();
    form->Action(id)->trigger();
  }
  // Shows the batch-add dialog once, runs `act` inside it.
  void BatchAdd(std::function<void(TMulLayDlg&)> act) {
    // WhenShown must be armed before Run: the modal dialog runs inside trigger(), and its queued
    // single-shot is what acts there. A failed ASSERT_TRUE here ends only this helper, not the
    // calling test.
    WhenShown<TMulLayDlg>(std::move(act));
    Run(TActionId::MulLayLtAction);
    ASSERT_TRUE(shown);
  }
  void Stretch(std::function<void(TStretchDlg&)> act) {
    WhenShown<TStretchDlg>(std::move(act));
    Run(TActionId::EditStretch);
    ASSERT_TRUE(shown);
  }
};

// Left x of each cell in the order given, so the places of several lights compare as one vector.
std::vector<int> Xs(std::initializer_list<const TLightCell*> cells) {
  std::vector<int> xs;
  for (const TLightCell* cell : cells) xs.push_back(cell->X1);
  return xs;
}

// Every item text of the combo in list order.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// --- Batch add ---

TEST_F(BatchStretchDlgTest, BatchAddStartsWithItsDefaultsAndEnablesOkByItsRule) {
  Start();
  // All checks run inside the modal dialog; the Cancel at the end lets BatchAdd return.
  BatchAdd([](TMulLayDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "灯体の一括追加");
    const QStringList directions = {"左→右", "右→左", "上→下", "下→上"};
    EXPECT_EQ(Items(dialog.DirComboBox1()), directions);
    EXPECT_EQ(Items(dialog.DirComboBox2()), directions);
    EXPECT_EQ(dialog.DirComboBox1()->currentText(), "左→右");
    EXPECT_EQ(dialog.DirComboBox2()->currentText(), "上→下");
    for (NumberEdit* edit : {dialog.ColCntEdit(), dialog.RowCntEdit()}) {
      EXPECT_EQ(edit->Text(), "4");
    }
    for (NumberEdit* edit : {dialog.ColIntEdit(), dialog.RowIntEdit()}) {
      EXPECT_EQ(edit->Text(), "100");
    }
    // The channel combo holds 4096 entries.
    EXPECT_EQ(dialog.ChCombo()->count(), 4096);
    EXPECT_TRUE(dialog.OKBtn()->isEnabled());

    // Only directions on different axes fill a block.
    for (int dir1 = 0; dir1 < 4; ++dir1) {
      for (int dir2 = 0; dir2 < 4; ++dir2) {
        dialog.DirComboBox1()->setCurrentIndex(dir1);
        dialog.DirComboBox2()->setCurrentIndex(dir2);
        // Indexes 0 and 1 run along one axis and 2 and 3 along the other, so dividing by 2 gives
        // the axis. For example, 0 with 1 gives 0 and 0, which disables OK, while 0 with 2 gives 0
        // and 1, which enables it.
        EXPECT_EQ(dialog.OKBtn()->isEnabled(), dir1 / 2 != dir2 / 2) << dir1 << " " << dir2;
      }
    }
    // Restores a valid pair of directions so that the field cases below fail or pass on their
    // field alone.
    dialog.DirComboBox1()->setCurrentIndex(0);
    dialog.DirComboBox2()->setCurrentIndex(2);

    struct TCase {
      NumberEdit* edit;
      const char* text;
      bool ok;
    };
    // Counts of 1 to 100 are accepted, and 100 is the most that 3 digits allow. Spacing from 0 to
    // 1000 is accepted, 1001 is refused, and an empty field is refused.
    const TCase fields[] = {
        {dialog.ColCntEdit(), "0", false},   {dialog.ColCntEdit(), "1", true},
        {dialog.ColCntEdit(), "100", true},  {dialog.RowCntEdit(), "", false},
        {dialog.RowCntEdit(), "0", false},   {dialog.ColIntEdit(), "0", true},
        {dialog.ColIntEdit(), "1000", true}, {dialog.RowIntEdit(), "1001", false},
        {dialog.RowIntEdit(), "", false},
    };
    for (const TCase& c : fields) {
      // Each case puts its field back afterwards, so only one field is wrong at a time.
      const QString before = c.edit->Text();
      c.edit->Edit()->setText(c.text);
      EXPECT_EQ(dialog.OKBtn()->isEnabled(), c.ok)
          << c.edit->objectName().toStdString() << " " << c.text;
      EXPECT_EQ(dialog.OkAction()->isEnabled(), c.ok);
      c.edit->Edit()->setText(before);
    }
    EXPECT_EQ(dialog.ColCntEdit()->Edit()->maxLength(), 3);
    EXPECT_EQ(dialog.ColIntEdit()->Edit()->maxLength(), 4);

    // A type and a start channel must be chosen.
    dialog.LightCombo()->setCurrentIndex(-1);
    EXPECT_FALSE(dialog.OKBtn()->isEnabled());
    dialog.LightCombo()->setCurrentIndex(0);
    // The channel combo is editable, so both its index and its edit text are cleared before the
    // check.
    dialog.ChCombo()->setCurrentIndex(-1);
    dialog.ChCombo()->setEditText("");
    EXPECT_FALSE(dialog.OKBtn()->isEnabled());
    dialog.ChCombo()->setEditText("B001");
    EXPECT_TRUE(dialog.OKBtn()->isEnabled()) << "a channel typed in counts";
    dialog.CancelBtn()->click();
  });
  EXPECT_TRUE(Doc().Objects.empty()) << "cancel adds nothing";
  EXPECT_FALSE(Doc().Modified);
}

TEST_F(BatchStretchDlgTest, BatchAddTakesTheMainListsAndKeepsItsOwnFields) {
  Start();
  // The dialog should start from the main window's current type and channel; the last mouse place
  // is where the new lights go, as the x check below shows.
  QComboBox* types = form->Bars().LightCombo();
  types->setCurrentIndex(types->findText("Scan"));
  form->Bars().ChCombo()->setCurrentIndex(12);
  form->Edit().LastMouseX = 50;
  form->Edit().LastMouseY = 50;
  BatchAdd([](TMulLayDlg& dialog) {
    EXPECT_EQ(dialog.LightCombo()->currentText(), "Scan");
    EXPECT_EQ(dialog.ChCombo()->currentIndex(), 12);
    EXPECT_EQ(dialog.ChCombo()->itemText(0), "A001");
    dialog.ChCombo()->setItemText(1, "mark");  // shows whether the list is made again
    dialog.ColCntEdit()->Edit()->setText("3");
    dialog.RowCntEdit()->Edit()->setText("1");
    dialog.ColIntEdit()->Edit()->setText("0");
    // With 3 columns and 1 row, filling runs from right to left and then from bottom to top.
    dialog.DirComboBox1()->setCurrentIndex(FillRightToLeft);
    dialog.DirComboBox2()->setCurrentIndex(FillBottomToTop);
    dialog.OKBtn()->click();
  });
  ASSERT_EQ(Doc().Selection.size(), 3u);
  for (const TLightCell* light : Doc().Selection) {
    EXPECT_EQ(light->X1, 50) << "spacing 0: one place";
    EXPECT_EQ(light->Fixture.Name, "Scan");
  }
  // This fits a start of 12 with each Scan taking 6 channels: 12, 18, 24.
  EXPECT_EQ(Doc().Selection[2]->StartCh, 24);

  // The type comes from the main list again, but the counts, spacing and directions are the
  // dialog's own values from the last showing.
  types->setCurrentIndex(types->findText("PAR"));
  BatchAdd([](TMulLayDlg& dialog) {
    EXPECT_EQ(dialog.LightCombo()->currentText(), "PAR");
    EXPECT_EQ(dialog.ColCntEdit()->Text(), "3");
    EXPECT_EQ(dialog.RowCntEdit()->Text(), "1");
    EXPECT_EQ(dialog.ColIntEdit()->Text(), "0");
    EXPECT_EQ(dialog.DirComboBox1()->currentIndex(), FillRightToLeft);
    EXPECT_EQ(dialog.DirComboBox2()->currentIndex(), FillBottomToTop);
    EXPECT_EQ(dialog.ChCombo()->itemText(1), "mark") << "same channel form: list kept";
    dialog.CancelBtn()->click();
  });

  // A different channel form makes the dialog build its channel list again, which drops the "mark"
  // item.
  core->Env().DmxChMode = 1;
  form->UpdateChannelLists();
  BatchAdd([](TMulLayDlg& dialog) {
    EXPECT_EQ(dialog.ChCombo()->itemText(0), "1");
    EXPECT_EQ(dialog.ChCombo()->itemText(1), "2") << "the channel form changed: list made again";
    dialog.CancelBtn()->click();
  });
}

// --- Stretch ---

TEST_F(BatchStretchDlgTest, StretchBarPresetsAndModes) {
  Start();
  // PAR is 20 wide, so the centres are 310 and 410.
  TLightCell* a = Light("PAR", 300, 300);
  TLightCell* b = Light("PAR", 400, 300);
  core->Env().StretchMode = StretchHorizontal;
  Stretch([&](TStretchDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "灯体位置の伸縮");
    QSlider* bar = dialog.TrackBar1();
    // The bar positions are the factor times 100, so the range is a factor of -2 to 2.
    EXPECT_EQ(bar->minimum(), -200);
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(bar->pageStep(), 25);
    EXPECT_EQ(bar->tickInterval(), 100);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(dialog.ModeButton(StretchHorizontal)->isChecked());
    const char* modes[] = {"放射(&C)", "斜め(&L)", "左右(&H)", "上下(&V)", "回転(&R)"};
    for (int mode = 0; mode < TStretchDlg::kModeCount; ++mode) {
      EXPECT_EQ(dialog.ModeButton(mode)->text(), QString::fromUtf8(modes[mode]));
    }

    // Centres 310 and 410 about 360: factor f puts them at 360 -/+ 50 f.
    struct TCase {
      int tag;
      const char* caption;
      int position;
      std::vector<int> xs;
    };
    // Tag 0 gives a factor of -2, so the centres become 360 + 100 and 360 - 100, and taking half
    // the width off gives x = 450 and 250, with the two lights swapped.
    const TCase presets[] = {
        {0, "2", -200, {450, 250}}, {1, "1", -100, {400, 300}}, {2, "0", 0, {350, 350}},
        {3, "1", 100, {300, 400}},  {4, "2", 200, {250, 450}},
    };
    for (const TCase& c : presets) {
      SCOPED_TRACE(c.tag);
      EXPECT_EQ(dialog.SetBtn(c.tag)->text(), c.caption);
      dialog.SetBtn(c.tag)->click();
      EXPECT_EQ(bar->value(), c.position);
      EXPECT_EQ(dialog.LastPosition(), c.position);
      EXPECT_DOUBLE_EQ(dialog.LastFactor(), c.position / 100.0);
      EXPECT_EQ(Xs({a, b}), c.xs);
    }
    // Dragging the bar stretches live, from the remembered places every time, and
    // the page is painted anew (erasing took the grid along).
    const int paints = form->PagePaintCount();
    // A factor of 1.5 puts the centres at 360 -/+ 75, so x = 275 and 425.
    bar->setValue(150);
    EXPECT_EQ(Xs({a, b}), (std::vector<int>{275, 425}));
    QApplication::processEvents();
    EXPECT_GT(form->PagePaintCount(), paints);
    // Going back to 100 gives the exact first places, because each stretch starts from the
    // remembered places and not from the last result.
    bar->setValue(100);
    EXPECT_EQ(Xs({a, b}), (std::vector<int>{300, 400}));

    // Switching to rotation sets the bar to 0 without moving the lights.
    dialog.ModeButton(StretchRotate)->click();
    EXPECT_EQ(bar->value(), 0) << "rotation starts unturned";
    EXPECT_EQ(Xs({a, b}), (std::vector<int>{300, 400}));
    dialog.ModeButton(StretchVertical)->click();
    EXPECT_EQ(bar->value(), 100);
    dialog.CancelBtn()->click();
  });
  // Closing stores the mode in Env and writes the dialog's place to the settings file.
  EXPECT_EQ(core->Env().StretchMode, StretchVertical) << "the mode is kept on closing";
  EXPECT_TRUE(core->Ini().KeyExists("General", "StretchDlgLeft"));
}

TEST_F(BatchStretchDlgTest, StretchOpenedInRotateModeAndRefusedPositions) {
  Start();
  core->Env().StretchMode = StretchRotate;
  Light("PAR", 300, 300);
  Light("PAR", 400, 300);
  Stretch([](TStretchDlg& dialog) {
    EXPECT_EQ(dialog.TrackBar1()->value(), 0);
    EXPECT_TRUE(dialog.ModeButton(StretchRotate)->isChecked());
    // Leaving rotation puts the bar back at 100, which is a factor of 1.
    dialog.ModeButton(StretchHorizontal)->click();
    EXPECT_EQ(dialog.TrackBar1()->value(), 100);
    EXPECT_DOUBLE_EQ(dialog.LastFactor(), 1.0);
    dialog.CancelBtn()->click();
  });

  // Near the right edge of the 800-pixel page: x 1.5 fits, x 2 would leave it.
  TearDown();
  // Start makes a fresh core and window, so the lights below are the only ones on the page.
  Start();
  core->Env().StretchMode = StretchHorizontal;
  // The centres are 710 and 770 about 740. A factor of 1.5 gives x = 685 and 775. A factor of 2
  // would give centres of 680 and 800, with a right edge of 810, which is past the 800-pixel page.
  TLightCell* a = Light("PAR", 700, 300);
  TLightCell* b = Light("PAR", 760, 300);
  Stretch([&](TStretchDlg& dialog) {
    dialog.TrackBar1()->setValue(150);
    EXPECT_EQ(dialog.LastPosition(), 150);
    const std::vector<int> held = Xs({a, b});
    EXPECT_EQ(held, (std::vector<int>{685, 775}));
    // Tag 4 is the preset for position 200, which is refused here, so the lights and the bar stay
    // where they were last accepted.
    dialog.SetBtn(4)->click();
    EXPECT_EQ(dialog.TrackBar1()->value(), 150) << "the bar returns to the last accepted";
    EXPECT_EQ(dialog.LastPosition(), 150);
    EXPECT_EQ(Xs({a, b}), held);
    dialog.OKBtn()->click();
  });
  // OK keeps the stretched places and marks the document as modified.
  EXPECT_EQ(Xs({a, b}), (std::vector<int>{685, 775}));
  EXPECT_TRUE(Doc().Modified);
}

}  // namespace
}  // namespace lumaplot
