// The four object property dialogs shown from the main window: driven through their
// controls and OK or Cancel, alone and for several objects at once, where only what
// the user touched is written.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <vector>

#include <gtest/gtest.h>

#include "model/Selection.h"
#include "support/EditingForm.h"
#include "ui/dialogs/LightPrpDlg.h"
#include "ui/dialogs/LinePrpDlg.h"
#include "ui/dialogs/ShapePrpDlg.h"
#include "ui/dialogs/TextPrpDlg.h"
#include "ui/main/commands/PropertyCommands.h"
#include "ui/qt/NumberEdit.h"
#include "util/IniFile.h"

namespace lumaplot {
namespace {

using test::AddCell;
using test::AddLight;
using test::AddLine;
using test::AddText;

// Builds on the editing form with helpers that look up library types, place lights, open a
// property dialog as the main window does, and work its controls by object name. The form's
// WhenShown, shown, warnings, colors and colorAskedWith drive and observe each showing.
class PropertyDialogsTest : public test::EditingForm {
 protected:
  void SetUp() override {
    EditingForm::SetUp();
    Start();
  }

  // Returns a reference into the library's item list by name, so every name used here must be one
  // the library holds.
  const TLibItem& Type(const char* name) {
    const TLightLib& library = core->Library();
    return library.Items[library.IndexOfName(name)];
  }
  // Places a light of the named library type at (x, y). Without a start channel it is left
  // unpatched.
  TLightCell* Light(const char* type, int x, int y, int startCh = kNotPatched) {
    return AddLight(Doc(), Type(type), x, y, startCh);
  }
  // Opens the dialog for the object kind at the point. It returns true only when the dialog was
  // accepted: a refused entry followed by a cancel, or no object to show, gives false.
  bool Open(int32_t kind, int x, int y) {
    return ShowObjectProperties(form->Context(), kind, x, y);
  }

  template <class Control>
  static Control* Find(QWidget& dialog, const char* name) {
    // The expectation reports the missing name without stopping the test, so a misspelt object
    // name shows in the output.
    auto* control = dialog.findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // Clicks the OK button itself, so the dialog's own validation runs just as it would for a user's
  // click.
  static void Ok(QWidget& dialog) { Find<QPushButton>(dialog, "OKBtn")->click(); }
  // The user picks `text` in `combo`.
  static void Choose(QComboBox* combo, const QString& text) {
    // A text that is not in the list gives index -1, which leaves no item current.
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, because Qt sends that signal only for user
    // choices. Emitting it here runs the dialog's reaction to a choice.
    emit combo->activated(index);
  }
  // Base is the colour a field's text area is painted with. The dialogs use it to mark fields that
  // are shared by several objects and not yet touched.
  static QColor Background(QWidget* field) { return field->palette().color(QPalette::Base); }
};

// The Base colour of a field whose selected objects hold different values and which the user has
// not edited.
const QColor kSilver(0xC0, 0xC0, 0xC0);

// The entry is trimmed and its letter is read in either case. Each letter names a block of 512
// channels, followed by a 1-based number: "b010" gives 1·512 + 10 − 1 = 521, and "H512" gives
// 7·512 + 511 = 4095. A bare number is 1-based, so "4096" gives 4095. Empty unpatches (-1).
// "I001", a number of 0 or above 512, and words are refused.
TEST_F(PropertyDialogsTest, LightChannelEntries) {
  const struct {
    const char* text;
    int channel;  // -2: refused, the dialog stays open
  } cases[] = {
      {"h512", 4095}, {"H512", 4095}, {"A001", 0},  {" b010 ", 521}, {"4096", 4095},
      {"1", 0},       {"", -1},       {"I001", -2}, {"A000", -2},    {"A513", -2},
      {"0", -2},      {"all", -2},    {"ALL", -2},
  };
  // The stored start channel 7 is shown as "A008", the 1-based text.
  TLightCell* light = Light("PAR", 100, 100, 7);
  SetSelected(Doc(), light, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Reset on each pass, so a refused case can check that 7 is kept.
    light->StartCh = 7;
    // Cleared so each case sees only the warnings of its own showing.
    warnings.clear();
    bool stayedOpen = false;
    WhenShown<TLightPrpDlg>([&](TLightPrpDlg& dialog) {
      auto* channel = Find<QLineEdit>(dialog, "ChEdit");
      EXPECT_EQ(channel->text(), "A008");
      channel->setText(c.text);
      Ok(dialog);
      // Read inside the callback, right after OK, to tell whether a refusal kept the dialog up.
      stayedOpen = dialog.isVisible();
    });
    // Nothing lies at (0, 0), so the dialog works on the selected light.
    const bool accepted = Open(KindLight, 0, 0);
    EXPECT_TRUE(shown);
    // A refused entry writes nothing and raises exactly one warning that quotes the entry as
    // typed, spaces included.
    if (c.channel == -2) {
      EXPECT_TRUE(stayedOpen);
      EXPECT_FALSE(accepted);
      EXPECT_EQ(light->StartCh, 7);
      EXPECT_EQ(
          warnings,
          QStringList({QString("警告:入力したチャンネル[%1]は範囲を超えています").arg(c.text)}));
    } else {
      EXPECT_TRUE(accepted);
      EXPECT_EQ(light->StartCh, c.channel);
      EXPECT_TRUE(warnings.isEmpty());
    }
  }
}

TEST_F(PropertyDialogsTest, ATypeWithoutChannelsUnpatches) {
  TLightCell* light = Light("PAR", 100, 100, 7);
  WhenShown<TLightPrpDlg>([&](TLightPrpDlg& dialog) {
    // The title carries the point the dialog was opened at.
    EXPECT_EQ(dialog.windowTitle(), "プロパティ [105,106]");
    auto* types = Find<QComboBox>(dialog, "LightCombo");
    // The library's order, not sorted.
    EXPECT_EQ(types->itemText(0), "PAR");
    EXPECT_EQ(types->itemText(2), "Dark");
    EXPECT_EQ(types->currentText(), "PAR");
    // Choosing "Dark" empties and disables the channel field. On OK the light is unpatched and
    // takes the type's 40 x 10 size.
    Choose(types, "Dark");
    auto* channel = Find<QLineEdit>(dialog, "ChEdit");
    EXPECT_TRUE(channel->text().isEmpty());
    EXPECT_FALSE(channel->isEnabled());
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindLight, 105, 106));  // the light under the point, not selected
  EXPECT_EQ(light->StartCh, -1);
  EXPECT_EQ(light->Fixture.Name, "Dark");
  EXPECT_EQ((std::pair(light->Width, light->Height)), (std::pair(40, 10)));
  EXPECT_TRUE(Doc().Modified);
}

TEST_F(PropertyDialogsTest, AngleFilterAndFlagsOfOneLight) {
  TLightCell* light = Light("Scan", 100, 100, 0);
  light->Flags = kFlagShowChannel;
  light->FilterColor = 0x00FF00;
  SetSelected(Doc(), light, true);
  // colors holds the colour the picker returns on the next colour-button click. colorAskedWith
  // records the colour the picker was opened with, here the light's old filter 0x00FF00.
  colors = {0x0000FF};
  WhenShown<TLightPrpDlg>([&](TLightPrpDlg& dialog) {
    auto* angle = Find<NumberEdit>(dialog, "AngleEdit");
    EXPECT_EQ(angle->Text(), "0");
    angle->Edit()->setText("90");
    Find<QToolButton>(dialog, "RefFilterBtn")->click();
    EXPECT_EQ(dialog.FilterColor(), 0x0000FF);
    auto* outline = Find<QCheckBox>(dialog, "FrmFilChkBox");
    // With one light the flag boxes are two-state. With several they can show a partial state.
    EXPECT_FALSE(outline->isTristate());
    EXPECT_FALSE(outline->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, "DmxChChkBox")->isChecked());
    // ShowChannel was set and OutlineFilter was not; clicking both swaps them, so Flags ends up as
    // kFlagOutlineFilter alone.
    outline->click();
    Find<QCheckBox>(dialog, "DmxChChkBox")->click();
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindLight, 0, 0));
  EXPECT_EQ(colorAskedWith, (std::vector<int32_t>{0x00FF00}));
  EXPECT_EQ(light->Angle, 90);
  EXPECT_EQ(light->FilterColor, 0x0000FF);
  EXPECT_EQ(light->Flags, static_cast<uint32_t>(kFlagOutlineFilter));

  // An angle out of range is not taken; black takes the filter away.
  colors = {0x000000};
  WhenShown<TLightPrpDlg>([&](TLightPrpDlg& dialog) {
    Find<NumberEdit>(dialog, "AngleEdit")->Edit()->setText("400");
    // 400 is outside the angle's range: the edit reports its text invalid, and OK keeps the angle
    // at 90.
    EXPECT_FALSE(Find<NumberEdit>(dialog, "AngleEdit")->UpDownTextValid());
    // Black from the picker becomes kNoColor, so the light ends up with no filter rather than a
    // black one.
    Find<QToolButton>(dialog, "RefFilterBtn")->click();
    EXPECT_EQ(dialog.FilterColor(), kNoColor);
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindLight, 0, 0));
  EXPECT_EQ(light->Angle, 90);
  EXPECT_EQ(light->FilterColor, kNoColor);
}

TEST_F(PropertyDialogsTest, ThePreviewIsDrawnLikeThePage) {
  TLightCell* light = Light("PAR", 100, 100, 0);
  light->FilterColor = 0x0000FF;  // red
  QImage plain, outlined;
  WhenShown<TLightPrpDlg>([&](TLightPrpDlg& dialog) {
    QWidget* box = Find<QWidget>(dialog, "LtPaintBox");
    // grab paints the box, and painting fills the image that PreviewImage returns.
    box->grab();  // paints it
    plain = dialog.PreviewImage();
    Find<QCheckBox>(dialog, "FrmFilChkBox")->click();
    box->grab();  // paints it
    outlined = dialog.PreviewImage();
  });
  Open(KindLight, 105, 105);
  ASSERT_EQ(plain.size(), QSize(180, 120));
  // A 20 x 20 circle centred at (90, 60), black inside (no levels): its outline in
  // the type's frame colour, then in the filter colour, on the page's background.
  const auto outlineAt = [](const QImage& image, int y) {
    // Scans row y from the left for the first pixel that is not black and returns its x and
    // colour, or -1 if the whole row is black.
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != QColor(Qt::black)) return std::pair(x, image.pixelColor(x, y));
    }
    return std::pair(-1, QColor());
  };
  // The circle is centred at (90, 60) with radius 10, so its leftmost outline pixel is at x = 90 −
  // 10 = 80. The filter 0x0000FF, in 0x00BBGGRR, shows as QColor(0xFF, 0, 0).
  EXPECT_EQ(outlineAt(plain, 60), std::pair(80, QColor(0xC0, 0xC0, 0xC0)));
  EXPECT_EQ(outlineAt(outlined, 60), std::pair(80, QColor(0xFF, 0x00, 0x00)));
  // Row 40 lies 20 above the centre, outside the circle.
  EXPECT_EQ(outlineAt(plain, 40).first, -1);
  // OK was never pressed, so ticking the box inside the dialog left the light's flags at 0.
  EXPECT_EQ(light->Flags, 0u) << "cancelled";
}

TEST_F(PropertyDialogsTest, SeveralLightsTakeOnlyWhatWasTouched) {
  std::vector<TLightCell*> lights = {Light("PAR", 100, 100, 0), Light("PAR", 200, 100, 4),
                                     Light("Scan", 300, 100, 8)};
  lights[0]->Flags = kFlagOutlineFilter;
  lights[1]->Flags = kFlagShowChannel;
  lights[0]->Angle = 10;
  lights[1]->Angle = 20;
  // A first showing for one light leaves its channel in the field.
  WhenShown<TLightPrpDlg>([](TLightPrpDlg& dialog) { dialog.reject(); });
  // Shows the dialog for the light with start channel 4 and rejects it. Its "A005" stays in the
  // channel field for the next showing.
  Open(KindLight, 205, 105);
  for (TLightCell* light : lights) SetSelected(Doc(), light, true);

  WhenShown<TLightPrpDlg>([&](TLightPrpDlg& dialog) {
    EXPECT_TRUE(dialog.Multi());
    EXPECT_EQ(Find<QLineEdit>(dialog, "ChEdit")->text(), "A005");
    for (const char* name : {"LightCombo", "ChEdit", "AngleEdit"}) {
      EXPECT_EQ(Background(Find<QWidget>(dialog, name)), kSilver) << name;
    }
    for (const char* name : {"FrmFilChkBox", "DimValChkBox", "DmxChChkBox"}) {
      EXPECT_EQ(Find<QCheckBox>(dialog, name)->checkState(), Qt::PartiallyChecked) << name;
    }
    // A click on a partially checked box makes it Checked. ShowLevel is then added to each light,
    // and every other bit stays as it was.
    Find<QCheckBox>(dialog, "DimValChkBox")->click();
    EXPECT_EQ(Find<QCheckBox>(dialog, "DimValChkBox")->checkState(), Qt::Checked);
    Ok(dialog);
  });
  // Nothing lies at (5, 5), so the dialog works on the three selected lights.
  EXPECT_TRUE(Open(KindLight, 5, 5));
  EXPECT_EQ(lights[0]->Flags, kFlagOutlineFilter | kFlagShowLevel);
  EXPECT_EQ(lights[1]->Flags, kFlagShowChannel | kFlagShowLevel);
  EXPECT_EQ(lights[2]->Flags, static_cast<uint32_t>(kFlagShowLevel));
  EXPECT_EQ(lights[1]->StartCh, 4);
  EXPECT_EQ(lights[2]->StartCh, 8);
  EXPECT_EQ(lights[0]->Angle, 10);
  EXPECT_EQ(lights[2]->Fixture.Name, "Scan");

  WhenShown<TLightPrpDlg>([&](TLightPrpDlg& dialog) {
    auto* angle = Find<NumberEdit>(dialog, "AngleEdit");
    EXPECT_EQ(angle->Text(), "0");  // the angles differ
    angle->Edit()->setText("45");
    // Editing the angle removes the silver, marking the field as touched. The channel field is
    // still silver, so no channel is written.
    EXPECT_NE(Background(angle), kSilver);
    EXPECT_EQ(Background(Find<QWidget>(dialog, "ChEdit")), kSilver);
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindLight, 5, 5));
  for (TLightCell* light : lights) EXPECT_EQ(light->Angle, 45);
  EXPECT_EQ(lights[1]->StartCh, 4);

  WhenShown<TLightPrpDlg>([&](TLightPrpDlg& dialog) {
    // Type and channel are touched, so both are written to every light: Scan's width 30, and
    // "B001" gives 512 + 1 − 1 = 512.
    Choose(Find<QComboBox>(dialog, "LightCombo"), "Scan");
    Find<QLineEdit>(dialog, "ChEdit")->setText("B001");
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindLight, 5, 5));
  for (TLightCell* light : lights) {
    EXPECT_EQ(light->Fixture.Name, "Scan");
    EXPECT_EQ(light->Width, 30);
    EXPECT_EQ(light->StartCh, 512);
  }
}

// Lights of different channels show the channel text an earlier showing left. When
// that text names no channel, OK must still write what was touched and leave every
// channel as it was; once the field is edited, it is checked as for one light.
TEST_F(PropertyDialogsTest, SeveralLightsPassAnUntouchedUnreadableChannel) {
  std::vector<TLightCell*> lights = {Light("PAR", 100, 100, 0), Light("PAR", 200, 100, 4)};
  WhenShown<TLightPrpDlg>([](TLightPrpDlg& dialog) {
    Find<QLineEdit>(dialog, "ChEdit")->setText("zzz");
    Ok(dialog);  // refused; then cancelled
  });
  // The refused "zzz" wrote nothing to the light at (100, 100).
  EXPECT_FALSE(Open(KindLight, 105, 105));
  EXPECT_EQ(lights[0]->StartCh, 0);
  for (TLightCell* light : lights) SetSelected(Doc(), light, true);

  warnings.clear();
  WhenShown<TLightPrpDlg>([](TLightPrpDlg& dialog) {
    EXPECT_TRUE(dialog.Multi());
    // The unreadable text left by the refused showing is still in the field.
    EXPECT_EQ(Find<QLineEdit>(dialog, "ChEdit")->text(), "zzz");
    // Only the box is touched, so OK sets ShowChannel on both lights without reading the untouched
    // channel text, and no warning is raised.
    Find<QCheckBox>(dialog, "DmxChChkBox")->click();
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindLight, 5, 5));
  EXPECT_TRUE(warnings.isEmpty());
  EXPECT_EQ(lights[0]->StartCh, 0);
  EXPECT_EQ(lights[1]->StartCh, 4);
  for (TLightCell* light : lights) EXPECT_EQ(light->Flags, static_cast<uint32_t>(kFlagShowChannel));

  bool stayedOpen = false;
  WhenShown<TLightPrpDlg>([&stayedOpen](TLightPrpDlg& dialog) {
    // Once edited, the field is checked as for one light: "yyy" is refused and no channel changes.
    Find<QLineEdit>(dialog, "ChEdit")->setText("yyy");
    Ok(dialog);
    stayedOpen = dialog.isVisible();
  });
  EXPECT_FALSE(Open(KindLight, 5, 5));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(warnings, QStringList({"警告:入力したチャンネル[yyy]は範囲を超えています"}));
  EXPECT_EQ(lights[1]->StartCh, 4);
}

TEST_F(PropertyDialogsTest, TheLightDialogNeedsALight) {
  // Only a text is at the point and nothing is selected, so the light dialog must not appear.
  AddText(Doc(), 100, 100, "no light here");
  WhenShown<TLightPrpDlg>([](TLightPrpDlg&) {});
  EXPECT_FALSE(Open(KindLight, 105, 105));
  // Lets any queued showing run before shown is read.
  QApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_FALSE(Doc().Modified);
}

TEST_F(PropertyDialogsTest, ALightKeepsATypeTheLibraryLacks) {
  // A copy of Scan, renamed and widened, so the library has no item by that name.
  TLibItem own = Type("Scan");
  own.Name = "Gone";
  own.Width = 33;
  TLightCell* light = AddLight(Doc(), own, 100, 100, 3);
  WhenShown<TLightPrpDlg>([](TLightPrpDlg& dialog) {
    // No combo entry matches, so none is current. The dialog keeps the light's own type as its
    // working type, and OK writes it back whole, width 33 included.
    EXPECT_EQ(Find<QComboBox>(dialog, "LightCombo")->currentIndex(), -1);
    EXPECT_EQ(dialog.WorkingType().Name, "Gone");
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindLight, 105, 105));
  EXPECT_EQ(light->Fixture, own);
  EXPECT_EQ(light->Width, 33);
}

TEST_F(PropertyDialogsTest, LinesOneAndSeveral) {
  TLightCell* line = AddLine(Doc(), 10, 10, 100, 10, 2);
  colors = {0x00FF00};
  WhenShown<TLinePrpDlg>([](TLinePrpDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "ラインのプロパティ");
    // SizeEdit shows the line width 2. PosEdit1..4 hold X1, Y1, X2 and Y2, so PosEdit3 shows X2 =
    // 100.
    EXPECT_EQ(Find<NumberEdit>(dialog, "SizeEdit")->Text(), "2");
    EXPECT_EQ(Find<QLineEdit>(dialog, "PosEdit3")->text(), "100");
    Find<NumberEdit>(dialog, "SizeEdit")->Edit()->setText("5");
    Find<QLineEdit>(dialog, "PosEdit2")->setText("20");
    Find<QLineEdit>(dialog, "PosEdit4")->clear();  // not a number: the end stays
    Find<QToolButton>(dialog, "RefColBtn")->click();
    Ok(dialog);
  });
  // (50, 10) lies on the line from (10, 10) to (100, 10).
  EXPECT_TRUE(Open(KindLine, 50, 10));
  EXPECT_EQ((std::vector<int>{line->X1, line->Y1, line->X2, line->Y2, line->Size}),
            (std::vector<int>{10, 20, 100, 10, 5}));
  EXPECT_EQ(line->Color, 0x00FF00);
  // The chosen colour and width also become the environment's defaults for new lines.
  EXPECT_EQ(core->Env().LineColor, 0x00FF00);
  EXPECT_EQ(core->Env().LineSize, 5);

  TLightCell* other = AddLine(Doc(), 10, 300, 100, 300, 3);
  SetSelected(Doc(), line, true);
  SetSelected(Doc(), other, true);
  colors = {0xFF0000};
  WhenShown<TLinePrpDlg>([](TLinePrpDlg& dialog) {
    EXPECT_TRUE(Find<NumberEdit>(dialog, "SizeEdit")->Text().isEmpty());
    // With several lines the end points are disabled and silver. The size field is blank, and when
    // it is left blank each line keeps its own size, 5 and 3.
    EXPECT_FALSE(Find<QLineEdit>(dialog, "PosEdit1")->isEnabled());
    EXPECT_EQ(Background(Find<QWidget>(dialog, "PosEdit1")), kSilver);
    Find<QToolButton>(dialog, "RefColBtn")->click();
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindLine, 0, 0));
  EXPECT_EQ(line->Color, 0xFF0000);
  EXPECT_EQ(other->Color, 0xFF0000);
  EXPECT_EQ(line->Size, 5);
  EXPECT_EQ(other->Size, 3);
  EXPECT_EQ(other->Y1, 300);
}

TEST_F(PropertyDialogsTest, ShapesNewAndSeveral) {
  core->Env().ShapeColor2 = 0x00FFFF;
  colors = {0x123456};
  // Nothing lies at (40, 60), so the dialog adds a new shape there and starts from the remembered
  // width 100.
  WhenShown<TShapePrpDlg>([](TShapePrpDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "図形の新規追加");
    EXPECT_EQ(Find<QLineEdit>(dialog, "WdEdit")->text(), "100");
    Choose(Find<QComboBox>(dialog, "ShpComboBox"), "楕円");
    Find<QLineEdit>(dialog, "WdEdit")->setText("50");
    Find<QLineEdit>(dialog, "HiEdit")->clear();  // falls back to the remembered height
    Find<NumberEdit>(dialog, "LwEdit")->Edit()->setText("4");
    Find<QToolButton>(dialog, "RefColBtn1")->click();
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindShape, 40, 60));
  ASSERT_EQ(Doc().Objects.size(), 1u);
  TLightCell* shape = Doc().Objects[0];
  // The new shape starts at (40, 60). Width 50 gives X2 = 90, and the cleared height falls back to
  // 100, giving Y2 = 160. Color2 comes from the environment's ShapeColor2.
  EXPECT_EQ((std::vector<int>{shape->ShapeType, shape->X1, shape->Y1, shape->X2, shape->Y2,
                              shape->Size, shape->Size2}),
            (std::vector<int>{kShapeEllipse, 40, 60, 90, 160, 4, 8}));
  EXPECT_EQ(shape->Color, 0x123456);
  EXPECT_EQ(shape->Color2, 0x00FFFF);
  const TEnvData& env = core->Env();
  // The environment keeps the new type, width and line width; the height stays at the remembered
  // 100.
  EXPECT_EQ((std::vector<int>{env.ShapeType, env.ShapeWidth, env.ShapeHeight, env.ShapeSize}),
            (std::vector<int>{kShapeEllipse, 50, 100, 4}));
  EXPECT_EQ(env.ShapeColor, 0x123456);

  TLightCell* other = AddCell(Doc(), KindShape, 300, 300, 320, 330);
  SetSelected(Doc(), shape, true);
  SetSelected(Doc(), other, true);
  WhenShown<TShapePrpDlg>([](TShapePrpDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "図形のプロパティ");
    EXPECT_FALSE(Find<QComboBox>(dialog, "ShpComboBox")->isEnabled());
    // Untouched fields of several shapes show the button face colour. Typing in HiEdit changes
    // only its own background.
    const QColor face = QPalette().color(QPalette::Button);
    EXPECT_EQ(Background(Find<QWidget>(dialog, "WdEdit")), face);
    Find<QLineEdit>(dialog, "HiEdit")->setText("70");
    EXPECT_EQ(Background(Find<QWidget>(dialog, "WdEdit")), face);
    EXPECT_NE(Background(Find<QWidget>(dialog, "HiEdit")), face);
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindShape, 0, 0));
  // Only the height was touched, so each Y2 becomes Y1 + 70 (60 + 70 = 130, 300 + 70 = 370) and
  // each X2 stays.
  EXPECT_EQ((std::vector<int>{shape->X2, shape->Y2, other->X2, other->Y2}),
            (std::vector<int>{90, 130, 320, 370}));
  EXPECT_EQ(other->ShapeType, kShapeRectangle);
  EXPECT_EQ(other->Color, 0);
}

TEST_F(PropertyDialogsTest, TextsNewAndSeveral) {
  WhenShown<TTextPrpDlg>([](TTextPrpDlg& dialog) {
    auto* ok = Find<QPushButton>(dialog, "OKBtn");
    EXPECT_FALSE(ok->isEnabled()) << "no text yet";
    // keyClicks types as a user would, so the field's change handling enables OK.
    QTest::keyClicks(Find<QLineEdit>(dialog, "TextEdit"), "FOH");
    EXPECT_TRUE(ok->isEnabled());
    Find<QCheckBox>(dialog, "BoldCheckBox")->click();
    Find<NumberEdit>(dialog, "SizeEdit")->Edit()->setText("24");
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindText, 30, 40));
  ASSERT_EQ(Doc().Objects.size(), 1u);
  TLightCell* text = Doc().Objects[0];
  EXPECT_EQ(text->Text, "FOH");
  EXPECT_EQ(text->Size, 24);
  EXPECT_EQ(text->Flags, static_cast<uint32_t>(kFlagBold));
  // The new text's size and style also become the environment's defaults.
  EXPECT_EQ(core->Env().TextSize, 24);
  EXPECT_EQ(core->Env().TextStyle, static_cast<int32_t>(kFlagBold));

  TLightCell* other = AddText(Doc(), 300, 300, "USR");
  other->Flags = kFlagItalic;
  SetSelected(Doc(), text, true);
  SetSelected(Doc(), other, true);
  WhenShown<TTextPrpDlg>([](TTextPrpDlg& dialog) {
    auto* edit = Find<QLineEdit>(dialog, "TextEdit");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->text(), " *******");
    EXPECT_EQ(Find<NumberEdit>(dialog, "SizeEdit")->Text(), "5");  // the sizes differ
    EXPECT_EQ(Find<QCheckBox>(dialog, "ItlcCheckBox")->checkState(), Qt::PartiallyChecked);
    Find<QCheckBox>(dialog, "BoldCheckBox")->click();  // grayed to checked
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindText, 0, 0));
  // Bold is set on both texts. Italic was partial and untouched, so each text keeps its own
  // italic, text and size.
  EXPECT_EQ(text->Flags, static_cast<uint32_t>(kFlagBold));
  EXPECT_EQ(other->Flags, kFlagBold | kFlagItalic);
  EXPECT_EQ(other->Text, "USR");
  EXPECT_EQ(other->Size, 16);
  EXPECT_EQ(text->Size, 24);
}

TEST_F(PropertyDialogsTest, EachDialogKeepsItsPlace) {
  TLightCell* line = AddLine(Doc(), 10, 10, 100, 10);
  SetSelected(Doc(), line, true);
  WhenShown<TLinePrpDlg>([](TLinePrpDlg& dialog) {
    // OK stores the dialog's position under General, using keys named after this dialog. The light
    // dialog's keys stay absent.
    dialog.move(123, 145);
    Ok(dialog);
  });
  EXPECT_TRUE(Open(KindLine, 0, 0));
  const IniFile& ini = core->Ini();
  EXPECT_EQ(ini.ReadInteger("General", "LinePrpDlgLeft", -1), 123);
  EXPECT_EQ(ini.ReadInteger("General", "LinePrpDlgTop", -1), 145);
  EXPECT_FALSE(ini.KeyExists("General", "LtPrpDlgLeft"));
  QPoint shownAt;
  // The next showing opens at the stored position.
  WhenShown<TLinePrpDlg>([&shownAt](TLinePrpDlg& dialog) { shownAt = dialog.pos(); });
  Open(KindLine, 0, 0);
  EXPECT_EQ(shownAt, QPoint(123, 145));
}

TEST_F(PropertyDialogsTest, ADoubleClickOpensTheDialogOfTheObjectUnderThePointer) {
  TLightCell* light = Light("PAR", 100, 100, 0);
  WhenShown<TLightPrpDlg>([](TLightPrpDlg& dialog) {
    Find<NumberEdit>(dialog, "AngleEdit")->Edit()->setText("30");
    Ok(dialog);
  });
  // The double-click at (105, 105) falls on the unselected light at (100, 100) and opens its
  // dialog.
  DoubleClick(105, 105);
  EXPECT_TRUE(shown);
  EXPECT_EQ(light->Angle, 30);
  EXPECT_TRUE(Doc().Modified);
  // The press of the second click armed no move.
  EXPECT_FALSE(form->Edit().MoveArmed);
  // No move was armed, so moving the pointer after the dialog leaves the light at X1 = 100.
  Move(150, 150);
  EXPECT_EQ(light->X1, 100);
}

}  // namespace
}  // namespace lumaplot
