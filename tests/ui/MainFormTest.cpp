// The main window in-process: start-up with and without settings, reopening the
// last files, tabs, the window menu, the COM1 switch, the refresh tick's texts, the
// busy bracket and the questions on closing. The Art-Net engine listens on loopback
// only; message boxes and file dialogs are answered by the test.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <sys/stat.h>

#include <deque>
#include <filesystem>

#include <gtest/gtest.h>

#include "dmx/ArtnetPackets.h"
#include "dmx/UdpSocket.h"
#include "model/Selection.h"
#include "model/StageFile.h"
#include "support/FakeModemLines.h"
#include "support/FileSizeLimit.h"
#include "support/LoopbackCore.h"
#include "support/MainWindowTest.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "ui/dialogs/ChgLtypeDlg.h"
#include "ui/dialogs/SplashForm.h"
#include "ui/main/LumaplotForm.h"
#include "ui/main/MainBars.h"
#include "ui/main/PageView.h"
#include "ui/main/TabControl.h"
#include "ui/main/commands/FileCommands.h"
#include "ui/main/commands/OptionCommands.h"
#include "ui/main/commands/ViewCommands.h"
#include "util/IniFile.h"

namespace lumaplot {
namespace {

using Button = QMessageBox::StandardButton;

// Test fixture whose prompts are scripted: every question, warning, error, dialog request and beep
// is recorded, each yes/no/cancel question takes the next entry of `answers` (Cancel once the
// queue is empty), and each file dialog takes the next entry of `files` (an empty name once it is
// empty).
class MainFormTest : public test::MainWindowTest {
 protected:
  // Builds the loopback core in the temp directory; `modem` stays null unless the core opens the
  // COM1 lines, as Com1IsLeftClosedUnlessTheSettingAsks checks.
  TCoreSetup CoreSetup() { return test::LoopbackCoreSetup(dir.Path(), &modem); }

  // A fresh setup for each Start, so every lambda captures this fixture and reads the queues as
  // they stand when the prompt comes.
  TMainFormSetup FormSetup() {
    TMainFormSetup setup;
    // The text is recorded before answering, so a test can check each question even when it was
    // answered by the empty-queue Cancel.
    setup.Prompts.YesNoCancel = [this](const QString& text, const QString&) {
      asked.push_back(text);
      // Cancel for an unscripted question stops a close instead of discarding changes by accident.
      if (answers.empty()) return Button(QMessageBox::Cancel);
      const Button answer = answers.front();
      answers.pop_front();
      return answer;
    };
    // Warnings are kept in order; TwentyDocumentsAreTheLimit compares the whole list.
    setup.Prompts.Warning = [this](const QString& text, const QString&) { warnings << text; };
    // The engine's start-up warning depends on the host's addresses; it is left out.
    setup.Prompts.Error = [this](const QString& text, const QString& caption) {
      // Kept as caption:text, so a test can look for a file name in either part.
      if (caption != "ArtNet初期化エラー") errors << caption + ":" + text;
    };
    // Information boxes are swallowed without a record.
    setup.Prompts.Info = [](const QString&, const QString&) {};
    // Open and Save dialogs share NextFile, so one queue of names serves both, in call order.
    setup.Prompts.OpenFileName = [this](const TFileDialogRequest& request) {
      return NextFile(request);
    };
    setup.Prompts.SaveFileName = [this](const TFileDialogRequest& request) {
      return NextFile(request);
    };
    // Counted so DroppedPlotsOpenUntilTheLimitAndUnreadableOnesBeep can expect exactly one beep.
    setup.Prompts.Beep = [this] { ++beeps; };
    // Null unless a test creates a splash before calling Start.
    setup.Splash = splash;
    // "*default*" is never a library type, so every plot here asks about it.
    setup.AskMissingType = [this](const std::string& name) {
      // Answers with the name it was asked about and records it.
      missingTypes.push_back(name);
      return name;
    };
    // Clearing the hook makes start-up ask through its own TChgLtypeDlg, which
    // MissingTypesAreAskedForWithTheSplashOutOfTheWay answers.
    if (askWithDialog) setup.AskMissingType = nullptr;
    return setup;
  }

  // The request is recorded and onDialog runs before any name is popped, so tests can inspect the
  // title, filter and window state even when the dialog is cancelled.
  QString NextFile(const TFileDialogRequest& request) {
    dialogs.push_back(request);
    if (onDialog) onDialog();
    if (files.empty()) return {};
    const QString file = files.front();
    files.pop_front();
    return file;
  }

  // The temp directory acts as the program folder, so the settings file and relative plot names
  // both resolve there.
  std::string SettingsPath() const { return dir.File("lumaplot.INI"); }
  void WriteSettings(const std::string& text) { dir.Write("lumaplot.INI", text); }
  // Rereads the file from disk, so it only sees what the window has written, typically on closing.
  IniFile SavedSettings() const {
    IniFile ini(SettingsPath());
    ini.Load();
    return ini;
  }

  // A stage file with `lights` lights patched one after the other from channel 0.
  std::string WritePlot(const std::string& name, const std::string& title, int lights = 1) {
    TStageData doc;
    doc.Title = title;
    for (int i = 0; i < lights; ++i) {
      TLightCell* light = NewCell();
      // Twenty lights to a row, 30 units apart: light i = 20 lands at (20, 50).
      light->X1 = 20 + 30 * (i % 20);
      light->Y1 = 20 + 30 * (i / 20);
      // Three channels per light: light i takes 3i to 3i+2, so after one light the first free
      // channel is 3.
      light->StartCh = 3 * i;
      doc.AddObject(light);
    }
    doc.FileName = dir.File(name);
    EXPECT_TRUE(SaveStage(doc, true));
    // The full path inside the temp directory, ready to be written into LastFile entries.
    return doc.FileName;
  }

  // `beforeShow` runs between the window's creation and its first showing, as
  // start-up creates the dialogs there.
  TLumaplotForm& Start(const std::function<void(TLumaplotForm&)>& beforeShow = {}) {
    // Open comes from the shared window fixture and fills the `form` and `core` used by the
    // helpers below.
    return Open(CoreSetup(), FormSetup(), beforeShow);
  }

  // Closes the window as the user would; true when it closed.
  bool CloseWindow() { return form->close(); }

  QString Caption() const { return form->windowTitle(); }
  // The raw tab text, padding included: the tests expect untitled tabs other than the current one
  // padded with a space each side.
  QString TabText(int index) const { return form->TabControl1()->Tabs()->tabText(index); }
  int CurrentTab() const { return form->TabControl1()->Tabs()->currentIndex(); }

  // Points at the fake serial lines only once the core has opened COM1.
  test::FakeModemLines* modem = nullptr;
  std::vector<QString> asked;
  // Answers are consumed from the front, one per question.
  std::deque<Button> answers;
  QStringList warnings;
  QStringList errors;
  // File names handed to open and save dialogs, front first.
  std::deque<QString> files;
  // Every dialog request in the order made, including cancelled ones.
  std::vector<TFileDialogRequest> dialogs;
  // Runs inside each file dialog, that is, while the window is in its busy bracket.
  std::function<void()> onDialog;
  int beeps = 0;
  // A QPointer, so it reads null once the splash has been deleted.
  QPointer<TSplashForm> splash;
  std::vector<std::string> missingTypes;
  // Set before Start to let the form ask about missing types through its own dialog.
  bool askWithDialog = false;
};

// With no settings file every default applies: no documents, a 50 ms tick, the engine ready and
// the file commands that need a document disabled.
TEST_F(MainFormTest, StartsWithoutSettingsFile) {
  TLumaplotForm& f = Start();
  EXPECT_EQ(core->Documents().Count(), 0);
  EXPECT_EQ(core->CurrentDoc(), nullptr);
  EXPECT_EQ(Caption(), "Lumaplot");
  EXPECT_EQ(f.StatusText(0), " 0/0");
  EXPECT_FALSE(f.Busy());
  EXPECT_TRUE(f.Timer1()->isActive());
  EXPECT_EQ(f.Timer1()->interval(), 50);
  EXPECT_TRUE(core->Engine().Ready());
  EXPECT_TRUE(core->Engine().InEnabled[7]);
  EXPECT_EQ(core->Engine().InAddr[0], 8);
  EXPECT_TRUE(f.Action(TActionId::FileNew)->isEnabled());
  EXPECT_TRUE(f.Action(TActionId::FileOpen)->isEnabled());
  EXPECT_FALSE(f.Action(TActionId::FileSave)->isEnabled());
  EXPECT_FALSE(f.Action(TActionId::FileClose)->isEnabled());
  EXPECT_FALSE(f.Action(TActionId::OptTestMode)->isEnabled());
  EXPECT_EQ(f.Action(TActionId::FileOpen)->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(f.Edit().AddTemplate.Fixture.Name, "*default*");
  EXPECT_EQ(f.Edit().AddTemplate.StartCh, 0);
  EXPECT_FALSE(f.Bars().ToolBar(0)->isHidden());
  // The debug fader itself is not hidden; its parent container is.
  EXPECT_TRUE(f.Bars().DebugBar()->parentWidget()->isHidden());
  // Start-up creates the HdrData folder in the program folder.
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("HdrData")));
  // The channel and type lists of the tool bars.
  ASSERT_EQ(f.Bars().ChCombo()->count(), 4096);
  EXPECT_EQ(f.Bars().ChCombo()->itemText(4095), "H512");
  // The search list has one more entry, "All", after the 4096 channels.
  ASSERT_EQ(f.Bars().FindChCombo()->count(), 4097);
  EXPECT_EQ(f.Bars().FindChCombo()->itemText(4096), "All");
  EXPECT_EQ(f.Bars().FindMaskCombo()->itemText(0), "All");
  EXPECT_FALSE(f.Bars().ChCombo()->isEnabled());
}

TEST_F(MainFormTest, ReopensTheLastFilesAndSkipsMissingOnes) {
  const std::string main = WritePlot("main.dat", "Main");
  const std::string side = WritePlot("side plot.dat", "");
  // gone.dat does not exist and must be skipped; the path of side is written in quotes, which must
  // be stripped on reading (the stored FileName equals it without them).
  WriteSettings("[General]\r\nLastFile1=" + dir.File("gone.dat") + "\r\nLastFile2=" + main +
                "\r\nLastFile3=\"" + side + "\"\r\n");
  TLumaplotForm& f = Start();
  ASSERT_EQ(core->Documents().Count(), 2);
  // The first file reopened becomes the current document.
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(0));
  EXPECT_EQ(core->Documents().At(1)->FileName, side);
  EXPECT_EQ(CurrentTab(), 0);
  EXPECT_EQ(TabText(0), "Main");
  // The untitled plot gets a generated name numbered by its position, padded because it is not the
  // current tab.
  EXPECT_EQ(TabText(1), " データ2 ");
  // Caption format for a titled plot: "Lumaplot [Title: path]".
  EXPECT_EQ(Caption(), QString::fromStdString("Lumaplot [Main: " + main + "]"));
  // Status panel 0 shows current position over document count.
  EXPECT_EQ(f.StatusText(0), " 1/2");
  EXPECT_TRUE(f.Action(TActionId::FileSave)->isEnabled());
  // The first free channel of the current plot (its light takes 0 ... 2).
  EXPECT_EQ(f.Bars().ChCombo()->currentIndex(), 3);
  // The view scrolls over the current document's page.
  EXPECT_EQ(f.ScrollBox()->PageSize(), QSize(800, 600));
}

TEST_F(MainFormTest, RelativeLastFilesAreFoundInTheProgramFolder) {
  WritePlot("demo.dat", "Demo");
  WriteSettings("[General]\r\nLastFile1=demo.dat\r\n");
  Start();
  // Only the relative entry is given, so one document proves it was found via the program folder.
  ASSERT_EQ(core->Documents().Count(), 1);
  EXPECT_EQ(core->CurrentDoc()->FileName, dir.File("demo.dat"));
}

TEST_F(MainFormTest, LastFilesAreNotReopenedWhenTheSettingSaysSo) {
  WriteSettings("[General]\r\nOpenLastData=0\r\nLastFile1=" + WritePlot("a.dat", "A") + "\r\n");
  Start();
  // LastFile1 names a readable plot, so zero documents shows the OpenLastData switch is what stops
  // reopening.
  EXPECT_EQ(core->Documents().Count(), 0);
}

TEST_F(MainFormTest, ReadsLayoutIntervalAndShortcutsFromTheSettings) {
  WriteSettings(
      "[General]\r\nShowTab=0\r\nTabPos=1\r\nShowStatusBar=0\r\nUpdateInterval=40\r\n"
      "[ToolBar]\r\nShowTool2=0\r\n"
      "[ShortCut]\r\nFileOpenItem=Ctrl+F5\r\nFileSaveItem=\"\"\r\nHelpContentsItem=Nonsense\r\n");
  TLumaplotForm& f = Start();
  EXPECT_FALSE(f.TabControl1()->TabsVisible());
  EXPECT_EQ(f.TabControl1()->TabPosition(), 1);
  EXPECT_TRUE(f.statusBar()->isHidden());
  EXPECT_EQ(f.Timer1()->interval(), 40);
  EXPECT_FALSE(f.Bars().ToolBar(0)->isHidden());
  EXPECT_TRUE(f.Bars().ToolBar(1)->isHidden());
  EXPECT_FALSE(f.Bars().ToolBarShown(1));
  EXPECT_EQ(f.Action(TActionId::FileOpen)->shortcut(), QKeySequence("Ctrl+F5"));
  // An empty text takes the built-in shortcut; an unknown key gives none.
  EXPECT_EQ(f.Action(TActionId::FileSave)->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_TRUE(f.Action(TActionId::HelpContents)->shortcut().isEmpty());
}

TEST_F(MainFormTest, ClosingWritesTheStateBack) {
  const std::string a = WritePlot("a.dat", "A");
  const std::string b = WritePlot("b.dat", "B");
  // LastFile5 is a stale entry that closing must overwrite with an empty value.
  WriteSettings("[General]\r\nLastFile1=" + a + "\r\nLastFile5=x\r\n");
  TLumaplotForm& f = Start();
  ASSERT_EQ(core->Documents().Count(), 1);
  f.FilesDropped({b});
  // A third, untitled document, which has no file name to store.
  FileNewItemClick(f.Context());
  ShowTabItemClick(f.Context(), 2);
  ShowToolItemClick(f.Context(), 2);
  f.Action(TActionId::ShowSttBar)->trigger();
  f.Action(TActionId::FileOpen)->setShortcut(QKeySequence("Ctrl+F5"));
  ASSERT_TRUE(CloseWindow());
  // Closing stops the engine's inputs and the refresh timer.
  EXPECT_FALSE(core->Engine().InEnabled[0]);
  EXPECT_FALSE(f.Timer1()->isActive());

  const IniFile ini = SavedSettings();
  EXPECT_EQ(ini.ReadString("General", "LastFile1", "?"), a);
  EXPECT_EQ(ini.ReadString("General", "LastFile2", "?"), b);
  // The untitled third document leaves LastFile3 empty.
  EXPECT_EQ(ini.ReadString("General", "LastFile3", "?"), "");
  // Entries past the open documents are written empty rather than left with their old value.
  EXPECT_EQ(ini.ReadString("General", "LastFile5", "?"), "");
  EXPECT_EQ(ini.ReadInteger("General", "TabPos", -1), 1);
  EXPECT_EQ(ini.ReadInteger("General", "ShowTab", -1), 1);
  EXPECT_EQ(ini.ReadInteger("General", "ShowStatusBar", -1), 0);
  // The default interval is written even though the settings never named one.
  EXPECT_EQ(ini.ReadInteger("General", "UpdateInterval", -1), 50);
  EXPECT_TRUE(ini.KeyExists("General", "WinWidth"));
  EXPECT_EQ(ini.ReadInteger("ToolBar", "ShowTool3", -1), 0);
  EXPECT_EQ(ini.ReadInteger("ToolBar", "Tool1Floating", -1), 0);
  EXPECT_TRUE(ini.KeyExists("ToolBar", "Tool2Left"));
  EXPECT_TRUE(ini.KeyExists("ToolBar", "CtrlBarHeight"));
  EXPECT_EQ(ini.ReadString("ShortCut", "FileOpenItem", "?"), "Ctrl+F5");
  // Unchanged shortcuts are written too, as their built-in text.
  EXPECT_EQ(ini.ReadString("ShortCut", "FileSaveItem", "?"), "Ctrl+S");
  // An action without a shortcut is written with an empty value.
  EXPECT_EQ(ini.ReadString("ShortCut", "ChgActData10Item", "?"), "");
}

TEST_F(MainFormTest, ToolBarsComeBackWhereTheyWereLeft) {
  WriteSettings(
      "[ToolBar]\r\nTool1Top=30\r\nTool1Left=0\r\nTool2Top=0\r\nTool2Left=0\r\n"
      "Tool3Floating=1\r\nTool3FLeft=300\r\nTool3FTop=200\r\n");
  TLumaplotForm& f = Start();
  EXPECT_TRUE(f.Bars().ToolBar(2)->isFloating());
  // A floating bar comes back at its stored floating position.
  EXPECT_EQ(f.Bars().ToolBar(2)->pos(), QPoint(300, 200));
  // Tool bar 2 was stored in the first row, tool bar 1 in the second.
  EXPECT_LT(f.Bars().ToolBar(1)->y(), f.Bars().ToolBar(0)->y());
  ASSERT_TRUE(CloseWindow());
  const IniFile ini = SavedSettings();
  EXPECT_EQ(ini.ReadInteger("ToolBar", "Tool3Floating", -1), 1);
  EXPECT_EQ(ini.ReadInteger("ToolBar", "Tool3FLeft", -1), 300);
  // The floating right edge is stored as left edge plus bar width.
  EXPECT_EQ(ini.ReadInteger("ToolBar", "Tool3FRight", -1), 300 + f.Bars().ToolBar(2)->width());
  // The row order read at start-up survives the round trip.
  EXPECT_LT(ini.ReadInteger("ToolBar", "Tool2Top", -1), ini.ReadInteger("ToolBar", "Tool1Top", -1));
}

TEST_F(MainFormTest, TabsWindowMenuAndSwitchCommandsChangeTheCurrentDocument) {
  const std::string b = WritePlot("b.dat", "");
  WriteSettings("[General]\r\nLastFile1=" + WritePlot("a.dat", "A") + "\r\nLastFile2=" + b +
                "\r\nLastFile3=" + WritePlot("c.dat", "C") + "\r\n");
  TLumaplotForm& f = Start();
  ASSERT_EQ(core->Documents().Count(), 3);

  // Changing the tab directly switches the current document and refreshes the caption and status
  // panel.
  f.TabControl1()->Tabs()->setCurrentIndex(2);
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(2));
  EXPECT_EQ(f.StatusText(0), " 3/3");
  EXPECT_TRUE(Caption().startsWith("Lumaplot [C: "));
  EXPECT_FALSE(f.Busy());
  EXPECT_TRUE(f.Timer1()->isActive());

  // Rebuilds the window menu, which always holds 20 entries, one per possible document, with only
  // the open ones visible.
  f.Window1Click();
  const QList<QAction*> items = f.WindowMenu()->actions();
  ASSERT_EQ(items.size(), 20);
  EXPECT_EQ(items[0]->text(), "&1: A");
  // An untitled plot is listed by its path.
  EXPECT_EQ(items[1]->text(), QString::fromStdString("&2: " + b));
  // The current document's entry is the one checked.
  EXPECT_TRUE(items[2]->isChecked());
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_TRUE(items[2]->isVisible());
  EXPECT_FALSE(items[3]->isVisible());

  items[1]->trigger();
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(1));
  EXPECT_EQ(CurrentTab(), 1);
  // Tab 1 is now current, so its generated name is no longer padded.
  EXPECT_EQ(TabText(1), "データ2");

  // The switch commands count from 1, so ChgActData1 picks document 0.
  f.Action(TActionId::ChgActData1)->trigger();
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(0));
  EXPECT_EQ(CurrentTab(), 0);
  f.Action(TActionId::ChgActData5)->trigger();  // there is no fifth document
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(0));
}

TEST_F(MainFormTest, TwentyDocumentsAreTheLimit) {
  TLumaplotForm& f = Start();
  FileNewItemClick(f.Context());
  EXPECT_EQ(TabText(0), "データ1");
  f.Window1Click();
  // A new document has no title and no path, so its entry is only the mnemonic.
  EXPECT_EQ(f.WindowMenu()->actions()[0]->text(), "&1: ");
  for (int i = 1; i < 20; ++i) FileNewItemClick(f.Context());
  ASSERT_EQ(core->Documents().Count(), 20);
  // Each new document becomes current, so the twentieth ends at index 19.
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(19));
  EXPECT_FALSE(f.Action(TActionId::FileNew)->isEnabled());
  EXPECT_FALSE(f.Action(TActionId::FileOpen)->isEnabled());
  // New, Open and a drop are each refused with a warning, and the refused Open shows no file
  // dialog.
  FileNewItemClick(f.Context());
  FileOpenItemClick(f.Context());
  f.FilesDropped({WritePlot("one more.dat", "")});
  EXPECT_EQ(core->Documents().Count(), 20);
  EXPECT_EQ(warnings,
            QStringList({"これ以上作成できません", "これ以上開けません", "これ以上開けません"}));
  EXPECT_TRUE(dialogs.empty());
  f.Window1Click();
  const QList<QAction*> items = f.WindowMenu()->actions();
  // The tenth entry takes the mnemonic &0; entries from the eleventh on have none, so an untitled
  // one is only spaces.
  EXPECT_EQ(items[9]->text(), "&0: ");
  EXPECT_EQ(items[10]->text(), "   ");
  // With 20 documents every entry is visible.
  EXPECT_TRUE(items[19]->isVisible());
}

TEST_F(MainFormTest, DroppedPlotsOpenUntilTheLimitAndUnreadableOnesBeep) {
  TLumaplotForm& f = Start();
  // Eighteen untitled documents leave exactly two free slots.
  for (int i = 0; i < 18; ++i) FileNewItemClick(f.Context());
  const std::string a = WritePlot("a.dat", "A");
  const std::string b = WritePlot("b.DAT", "B");
  dir.Write("notes.txt", "not a plot");
  // Larger than any stage file may be, so it does not load.
  const std::string huge = dir.File("huge.dat");
  // The file holds no data, only its size, which is just over the largest stage file allowed.
  std::filesystem::resize_file(dir.Write("huge.dat", ""), kMaxStageFileBytes + 1);
  f.FilesDropped({huge, dir.File("notes.txt"), a, b, WritePlot("c.dat", "C")});
  // The two unreadable files together give one beep, and neither takes a slot.
  EXPECT_EQ(beeps, 1);
  ASSERT_EQ(core->Documents().Count(), 20);
  // The first readable plot fills slot 18; the list is then full at 20 and the one plot left over
  // draws the single warning.
  EXPECT_EQ(core->Documents().At(18)->FileName, a);
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(19));
  EXPECT_EQ(warnings, QStringList({"これ以上開けません"}));
  EXPECT_EQ(f.StatusText(0), " 20/20");
}

TEST_F(MainFormTest, Com1LinesChooseTheDocument) {
  WriteSettings("[General]\r\nUseCom1Switch=1\r\nCom1Device=/dev/ttyTEST\r\nLastFile1=" +
                WritePlot("a.dat", "A") + "\r\nLastFile2=" + WritePlot("b.dat", "B") +
                "\r\nLastFile3=" + WritePlot("c.dat", "C") + "\r\n");
  TLumaplotForm& f = Start();
  ASSERT_NE(modem, nullptr);
  // The device name comes from the Com1Device setting.
  EXPECT_EQ(modem->OpenedDevice, "/dev/ttyTEST");
  // Opening the port raises RTS once.
  EXPECT_EQ(modem->RtsRaised, 1);
  const struct {
    ModemStatus lines;
    int document;
  } steps[] = {
      {{.Dsr = true}, 1},
      {{.Cts = true, .Dsr = true}, 0},  // CTS wins
      {{.Dsr = true}, 1},               // CTS off: DSR is now the first line on
      {{.Ring = true}, 2},
      {{.Rlsd = true}, 2},  // a fourth document is not open
      {{}, 2},
  };
  // Each tick reads the lines and picks a document by the first line on in the order CTS, DSR,
  // Ring, RLSD, for documents 0 to 3; a line pointing past the open documents changes nothing.
  for (const auto& step : steps) {
    modem->Lines = step.lines;
    // The tick is called directly instead of waiting for the timer, so each step sees exactly one
    // read.
    f.Timer1Timer();
    EXPECT_EQ(core->CurrentDoc(), core->Documents().At(step.document));
    EXPECT_EQ(CurrentTab(), step.document);
  }
  // A line held on does not fight a tab chosen by hand.
  modem->Lines = {.Cts = true};
  f.Timer1Timer();
  f.TabControl1()->Tabs()->setCurrentIndex(2);
  // CTS is still on, but since it did not change the hand-picked tab stays.
  f.Timer1Timer();
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(2));
  // A failed read of the lines leaves the current document as it is, even with a new line on.
  modem->ReadFails = true;
  modem->Lines = {.Dsr = true};
  f.Timer1Timer();
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(2));
}

TEST_F(MainFormTest, Com1IsLeftClosedUnlessTheSettingAsks) {
  TLumaplotForm& f = Start();
  EXPECT_EQ(modem, nullptr);
  EXPECT_FALSE(core->Com1Open());
  // A tick with COM1 closed must not reach for the lines.
  f.Timer1Timer();
}

TEST_F(MainFormTest, RefreshTickShowsLiveColoursAndTheStatusPanels) {
  WriteSettings("[General]\r\nLastFile1=" + WritePlot("a.dat", "A") + "\r\n");
  TLumaplotForm& f = Start();
  TStageData& doc = *core->CurrentDoc();
  TLightCell& light = *doc.Objects.front();
  f.Timer1Timer();
  // Panel 1 shows the network state and panel 2 the selection.
  EXPECT_EQ(f.StatusText(1), "NET:無信号");
  EXPECT_EQ(f.StatusText(2), "0個の灯体を選択中");

  SetSelected(doc, &light, true);
  f.Timer1Timer();
  // Type name, channels 0 to 2 shown as A001 to A003, then position and angle.
  EXPECT_EQ(f.StatusText(2), "*default*  Ch.=A001～A003  (  20 -   20 :   0°)");
  // While a line is being drawn the panel keeps the last selection text, even after everything is
  // deselected.
  f.Edit().DrawingLine = true;
  SelectAll(doc, false);
  f.Timer1Timer();
  EXPECT_EQ(f.StatusText(2), "*default*  Ch.=A001～A003  (  20 -   20 :   0°)");
  f.Edit().DrawingLine = false;

  // Red on the first three channels of port address 8 (input port A), on loopback.
  UdpSocket desk;
  // Port 0 lets the system choose the sending port.
  ASSERT_TRUE(desk.Open({0x7F000001, 0}, 0));
  const std::vector<uint8_t> levels{255, 0, 0};
  QElapsedTimer clock;
  clock.start();
  // A packet is sent every round for up to 3 seconds, since a UDP packet may arrive before the
  // engine polls; the status shows eight places, only the first marked.
  while (f.StatusText(1) != "NET:受信中(A-------)" && clock.elapsed() < 3000) {
    ASSERT_TRUE(desk.SendTo(BuildArtDmx(1, 8, levels), core->Engine().LocalEndpoint()));
    QApplication::processEvents(QEventLoop::AllEvents, 30);
    f.Timer1Timer();
  }
  EXPECT_EQ(f.StatusText(1), "NET:受信中(A-------)");
  // The colour can trail the status by a tick, so this waits again within the same 3-second
  // budget.
  while (light.Color != 0x0000FF && clock.elapsed() < 3000) {
    QApplication::processEvents(QEventLoop::AllEvents, 30);
    f.Timer1Timer();
  }
  // The DMX levels 255, 0, 0 end up as 0x0000FF, red in the low byte, while the page pixel below
  // is red.
  EXPECT_EQ(light.Color, 0x0000FF);
  // The tick drew the light onto the page surface.
  const QImage& page = f.ScrollBox()->ScrBox()->Surface().Image();
  // Ten units inside the light's corner, so the pixel lies within the drawn light.
  EXPECT_EQ(page.pixelColor(light.X1 + 10, light.Y1 + 10), QColor(255, 0, 0));

  // Test mode works through the action too, and its checked state follows the engine.
  f.Action(TActionId::OptTestMode)->trigger();
  EXPECT_TRUE(core->Engine().TestMode);
  EXPECT_TRUE(f.Action(TActionId::OptTestMode)->isChecked());
  f.Timer1Timer();
  EXPECT_EQ(f.StatusText(1), "NET:テストモード");
  f.Action(TActionId::OptTestMode)->trigger();
  EXPECT_FALSE(core->Engine().TestMode);
}

TEST_F(MainFormTest, TestFaderSetsTheTestLevelInDebugMode1) {
  WriteSettings("[General]\r\nDebugMode=1\r\nLastFile1=" + WritePlot("a.dat", "A") + "\r\n");
  TLumaplotForm& f = Start();
  // Debug mode is marked in the caption before the document part.
  EXPECT_TRUE(Caption().startsWith("Lumaplot - (デバッグモード) [A: "));
  // The fader is moved while hidden, so the first tick must ignore it.
  f.Bars().DebugBar()->setValue(77);
  f.Timer1Timer();
  EXPECT_EQ(core->Env().TestLevel, 0);  // the fader is hidden
  // Toggling test mode in debug mode 1 also shows the fader, and the next tick copies its value
  // into TestLevel.
  OptTestModeExecute(f.Context());
  EXPECT_FALSE(f.Bars().DebugBar()->parentWidget()->isHidden());
  f.Timer1Timer();
  EXPECT_EQ(core->Env().TestLevel, 77);
  OptTestModeExecute(f.Context());
  EXPECT_TRUE(f.Bars().DebugBar()->parentWidget()->isHidden());
  // Leaving test mode is accepted either way: a clear still pending or the mode already off.
  EXPECT_TRUE(core->Engine().ClearRequest || !core->Engine().TestMode);
  f.Timer1Timer();
  // With the fader hidden again the level drops back to 0.
  EXPECT_EQ(core->Env().TestLevel, 0);
}

TEST_F(MainFormTest, BusyBracketHoldsTheTimerAndPaintingWhileADialogIsOpen) {
  WriteSettings("[General]\r\nUpdateInterval=35\r\nLastFile1=" + WritePlot("a.dat", "A") + "\r\n");
  TLumaplotForm& f = Start();
  // A baseline paint count taken before any dialog is open.
  f.ScrollBox()->ScrBox()->repaint();
  const int paints = f.PagePaintCount();
  EXPECT_GT(paints, 0);
  bool busy = false;
  bool timerOn = true;
  int paintsWhileBusy = -1;
  // Runs inside the open dialog, where the form must report busy with its timer stopped.
  onDialog = [&] {
    busy = f.Busy();
    timerOn = f.Timer1()->isActive();
    f.FullRefresh();                     // marks the page stale ...
    f.ScrollBox()->ScrBox()->repaint();  // ... but it is not painted from its document
    paintsWhileBusy = f.PagePaintCount();
  };
  // No file is queued, so the dialog returns an empty name and the command ends without opening
  // anything.
  FileOpenItemClick(f.Context());
  EXPECT_TRUE(busy);
  EXPECT_FALSE(timerOn);
  EXPECT_EQ(paintsWhileBusy, paints);
  EXPECT_EQ(dialogs.back().Title, "開く");
  EXPECT_EQ(dialogs.back().FileName, "*.DAT");
  EXPECT_FALSE(f.Busy());
  EXPECT_TRUE(f.Timer1()->isActive());
  // The timer restarts with the interval from the settings, not the default 50.
  EXPECT_EQ(f.Timer1()->interval(), 35);
  f.ScrollBox()->ScrBox()->repaint();
  // Once out of the bracket, painting from the document resumes.
  EXPECT_GT(f.PagePaintCount(), paints);
}

TEST_F(MainFormTest, OpenAddsTheChosenPlotAndReportsOneThatCannotBeRead) {
  TLumaplotForm& f = Start();
  const std::string a = WritePlot("a.dat", "A");
  // The first Open gets a readable plot, the second a name that does not exist.
  files = {QString::fromStdString(a), QString::fromStdString(dir.File("missing.dat"))};
  FileOpenItemClick(f.Context());
  ASSERT_EQ(core->Documents().Count(), 1);
  EXPECT_EQ(core->CurrentDoc()->FileName, a);
  // The folder of the chosen file is remembered for later dialogs.
  EXPECT_EQ(core->Env().LastDir, dir.Path());
  FileOpenItemClick(f.Context());
  EXPECT_EQ(core->Documents().Count(), 1);
  ASSERT_EQ(errors.size(), 1);
  // The failed file is named in the error and no document is added for it.
  EXPECT_TRUE(errors[0].contains("missing.dat"));
}

TEST_F(MainFormTest, CloseQueryAsksAboutEveryModifiedDocument) {
  const std::string a = WritePlot("a.dat", "A");
  const std::string b = WritePlot("b.dat", "B");
  WriteSettings("[General]\r\nLastFile1=" + a + "\r\nLastFile2=" + b + "\r\n");
  TLumaplotForm& f = Start();
  core->Documents().At(0)->Modified = true;
  core->Documents().At(1)->Modified = true;
  // Cancel on the first document does not stop the second question; the close is refused only
  // after both have been asked.
  answers = {QMessageBox::Cancel, QMessageBox::No};
  EXPECT_FALSE(CloseWindow());
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], QString::fromStdString("[" + a + "] 変更内容を保存しますか?"));
  EXPECT_EQ(asked[1], QString::fromStdString("[" + b + "] 変更内容を保存しますか?"));
  // A refused close leaves the window shown and the timer running.
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.Timer1()->isActive());

  asked.clear();
  answers = {QMessageBox::No, QMessageBox::No};
  EXPECT_TRUE(CloseWindow());
  // Answering No to every question lets the window close.
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(MainFormTest, SavingAnUntitledDocumentOnCloseNeedsAName) {
  TLumaplotForm& f = Start();
  FileNewItemClick(f.Context());
  core->CurrentDoc()->Modified = true;
  answers = {QMessageBox::Yes};
  // Yes with no name queued for the save dialog counts as a failed save, so the close is refused.
  EXPECT_FALSE(CloseWindow());  // the save dialog was cancelled
  // An untitled document is named with a placeholder in the question.
  EXPECT_EQ(asked.back(), "[ 無題 ] 変更内容を保存しますか?");
  EXPECT_EQ(dialogs.back().Title, "保存");
  const std::string saved = dir.File("new.dat");
  answers = {QMessageBox::Yes};
  files = {QString::fromStdString(saved)};
  EXPECT_TRUE(CloseWindow());
  EXPECT_TRUE(std::filesystem::exists(saved));
  // The name given while closing is written as the first last file.
  EXPECT_EQ(SavedSettings().ReadString("General", "LastFile1", "?"), saved);
}

TEST_F(MainFormTest, CloseCommandAsksFirst) {
  WriteSettings("[General]\r\nLastFile1=" + WritePlot("a.dat", "A") + "\r\n");
  TLumaplotForm& f = Start();
  answers = {QMessageBox::No};
  // An unmodified document gets a plain confirmation, and No keeps it open.
  FileCloseExecute(f.Context());
  EXPECT_EQ(asked.back(), "閉じますか");
  EXPECT_EQ(core->Documents().Count(), 1);

  core->CurrentDoc()->Modified = true;
  answers = {QMessageBox::Cancel};
  // A modified document gets the save question instead, without the question mark used when
  // closing the window.
  FileCloseExecute(f.Context());
  EXPECT_EQ(asked.back(), QString::fromStdString("[" + core->CurrentDoc()->FileName +
                                                 "] 変更内容を保存しますか"));
  EXPECT_EQ(core->Documents().Count(), 1);

  answers = {QMessageBox::No};
  FileCloseExecute(f.Context());
  // With the last document gone the window returns to its empty state.
  EXPECT_EQ(core->Documents().Count(), 0);
  EXPECT_EQ(core->CurrentDoc(), nullptr);
  EXPECT_EQ(Caption(), "Lumaplot");
  EXPECT_EQ(f.StatusText(0), " 0/0");
  EXPECT_FALSE(f.Action(TActionId::FileSave)->isEnabled());
}

TEST_F(MainFormTest, ClosingAnUntitledDocumentWhoseSaveIsCancelledKeepsIt) {
  TLumaplotForm& f = Start();
  FileNewItemClick(f.Context());
  FileNewItemClick(f.Context());
  core->CurrentDoc()->Modified = true;
  // Yes on the untitled document with no name queued leaves the save cancelled, so nothing is
  // closed.
  answers = {QMessageBox::Yes};
  FileCloseExecute(f.Context());
  EXPECT_EQ(asked.back(), "[ 無題 ] 変更内容を保存しますか");
  EXPECT_EQ(core->Documents().Count(), 2);
  // The same modified document is asked again; No discards the changes and closes it, making
  // document 0 current.
  answers = {QMessageBox::No};
  FileCloseExecute(f.Context());
  ASSERT_EQ(core->Documents().Count(), 1);
  EXPECT_EQ(core->CurrentDoc(), core->Documents().At(0));
  EXPECT_EQ(CurrentTab(), 0);
}

TEST_F(MainFormTest, ReadOnlyPlotCannotBeSavedButCanBeClosed) {
  const std::string a = WritePlot("a.dat", "A");
  // A read-only file opens with EditInhibit set.
  ASSERT_EQ(::chmod(a.c_str(), 0444), 0);
  WriteSettings("[General]\r\nLastFile1=" + a + "\r\n");
  TLumaplotForm& f = Start();
  ASSERT_TRUE(core->CurrentDoc()->EditInhibit);
  // Even with move inhibition toggled on, the caption ends with the edit-inhibit marker.
  OptInhMoveExecute(f.Context());
  EXPECT_TRUE(Caption().endsWith(" : 編集禁止"));
  EXPECT_FALSE(f.Action(TActionId::FileSave)->isEnabled());
  EXPECT_FALSE(f.Action(TActionId::FileSaveAs)->isEnabled());
  // Both save commands do nothing for an edit-inhibited plot, and no dialog appears.
  FileSaveItemClick(f.Context());
  FileSaveAsItemClick(f.Context());
  EXPECT_TRUE(dialogs.empty());
  // Closing stays possible.
  EXPECT_TRUE(f.Action(TActionId::FileClose)->isEnabled());
  answers = {QMessageBox::No};
  FileCloseExecute(f.Context());
  EXPECT_EQ(core->Documents().Count(), 0);
}

TEST_F(MainFormTest, MoveInhibitionIsToggledAndShown) {
  WriteSettings("[General]\r\nLastFile1=" + WritePlot("a.dat", "A") + "\r\n");
  TLumaplotForm& f = Start();
  f.Action(TActionId::OptInhMove)->trigger();
  EXPECT_TRUE(core->CurrentDoc()->InhibitMove);
  // Toggling the inhibition counts as a change to the document.
  EXPECT_TRUE(core->CurrentDoc()->Modified);
  EXPECT_TRUE(f.Action(TActionId::OptInhMove)->isChecked());
  EXPECT_TRUE(Caption().endsWith(" : 移動禁止"));
  f.Action(TActionId::OptInhMove)->trigger();
  EXPECT_FALSE(core->CurrentDoc()->InhibitMove);
  // Toggling again removes the marker from the caption.
  EXPECT_FALSE(Caption().contains("禁止"));
}

TEST_F(MainFormTest, FailedSaveIsReportedAndKeepsTheDocumentModifiedAndTheOldFileWhole) {
  // Two hundred lights make the file larger than the 1024-byte limit set below.
  const std::string a = WritePlot("a.dat", "A", 200);
  WriteSettings("[General]\r\nLastFile1=" + a + "\r\n");
  TLumaplotForm& f = Start();
  TStageData& doc = *core->CurrentDoc();
  doc.Modified = true;
  // The folder does not exist, so Save As must fail.
  files = {QString::fromStdString(dir.File("no/such/folder/b.dat"))};
  FileSaveAsItemClick(f.Context());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("b.dat"));
  // A failed Save As keeps the old name and the modified flag.
  EXPECT_EQ(doc.FileName, a);
  EXPECT_TRUE(doc.Modified);

  // A write that fails half way: the file size limit holds for root too.
  const std::string before = test::TempDir::Read(a);
  doc.Title = "changed";
  {
    // The limit lasts only for this block, so the next save runs without it.
    test::FileSizeLimit limit(1024);
    FileSaveItemClick(f.Context());
  }
  EXPECT_EQ(errors.size(), 2);
  EXPECT_TRUE(doc.Modified);
  // The old file must be byte for byte what it was before the failed write.
  EXPECT_EQ(test::TempDir::Read(a), before);

  // Without the limit the same save succeeds, clears the modified flag and changes the file.
  FileSaveItemClick(f.Context());
  EXPECT_EQ(errors.size(), 2);
  EXPECT_FALSE(doc.Modified);
  EXPECT_NE(test::TempDir::Read(a), before);
}

TEST_F(MainFormTest, SaveAsGivesTheDocumentItsNewName) {
  TLumaplotForm& f = Start();
  FileNewItemClick(f.Context());
  const std::string target = dir.File("plot.dat");
  files = {QString::fromStdString(target)};
  f.Action(TActionId::FileSave)->trigger();  // without a name, Save asks for one
  EXPECT_EQ(core->CurrentDoc()->FileName, target);
  EXPECT_TRUE(std::filesystem::exists(target));
  // Without a title the caption holds only the path.
  EXPECT_EQ(Caption(), QString::fromStdString("Lumaplot [" + target + "]"));
  // The filter is given as description and pattern separated by a bar.
  EXPECT_EQ(dialogs.back().Filter, "データ (*.dat)|*.DAT");
  EXPECT_EQ(dialogs.back().DefaultExt, "DAT");
  EXPECT_EQ(core->Env().LastDir, dir.Path());
  FileSaveAsItemClick(f.Context());
  // Save As proposes the current file's base name.
  EXPECT_EQ(dialogs.back().FileName, "plot.dat");
}

}  // namespace
}  // namespace lumaplot

namespace lumaplot {
namespace {

TEST_F(MainFormTest, FilesDroppedOnTheWindowOpenAfterTheDrop) {
  TLumaplotForm& f = Start();
  const std::string a = WritePlot("a.dat", "A");
  QMimeData data;
  // Only the local file can open; the web URL must be ignored.
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)), QUrl("https://example.org/x.dat")});
  const QPoint where(f.width() / 2, f.height() / 2);
  QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&f, &drop);
  // The drop handler only queues the open; the document appears once events are processed.
  EXPECT_EQ(core->Documents().Count(), 0);  // not while the drop is still going on
  QApplication::processEvents();
  ASSERT_EQ(core->Documents().Count(), 1);
  EXPECT_EQ(core->CurrentDoc()->FileName, a);
}

TEST_F(MainFormTest, MissingTypesAreAskedForWithTheSplashOutOfTheWay) {
  // The library defines one type, LED.
  dir.Write("LIBRARY.INI", "[Define001]\r\nName=LED\r\nChannels=3\r\n");
  // The plot's only light uses the type Mystery, which the library lacks.
  dir.Write("odd.dat", "[LightData]\r\n1,10,10,0,0x1fffffff,Mystery,0x00000006,\r\n");
  WriteSettings("[General]\r\nLastFile1=odd.dat\r\n");
  // Created before Start so FormSetup hands it to the form.
  splash = new TSplashForm;
  splash->SetDisplayTime(0);
  splash->show();
  bool splashShownWhileAsked = true;
  QString question;
  askWithDialog = true;
  Start([&](TLumaplotForm& f) {
    // The dialog is fetched between creation and showing, before start-up asks with it.
    auto* dialog = &f.Dialogs().Get<TChgLtypeDlg>();
    // The zero-delay timer fires when events are next processed; the test relies on that happening
    // while the dialog waits for an answer.
    QTimer::singleShot(0, dialog, [&, dialog] {
      splashShownWhileAsked = splash && splash->isVisible();
      question = dialog->findChild<QLabel*>("MsgLabel")->text();
      // Index 0 is LED, the only library type.
      dialog->findChild<QComboBox*>("LightCombo")->setCurrentIndex(0);
      dialog->accept();
    });
  });
  EXPECT_EQ(question, "[Mystery] は未定義のタイプです");
  EXPECT_FALSE(splashShownWhileAsked);
  ASSERT_EQ(core->Documents().Count(), 1);
  EXPECT_EQ(core->CurrentDoc()->Objects.front()->Fixture.Name, "LED");
  // Deferred deletes are flushed so a splash released with deleteLater is really gone and the
  // QPointer reads null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull() || !splash->isVisible());
}

TEST_F(MainFormTest, HiddenTitleMeansFullScreenWithoutMenuWhenMaximised) {
  WriteSettings("[General]\r\nHideTitleMenu=1\r\n");
  TLumaplotForm& f = Start();
  // Two rounds of events let the maximised state and the switch to full screen both take effect.
  f.showMaximized();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(f.isFullScreen());
  EXPECT_TRUE(f.menuBar()->isHidden());
  EXPECT_TRUE(f.Action(TActionId::FileOpen)->isEnabled());  // shortcuts stay with the window
  // Escape leaves full screen and brings the menu bar back.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&f, &escape);
  QApplication::processEvents();
  EXPECT_FALSE(f.isFullScreen());
  EXPECT_FALSE(f.menuBar()->isHidden());
}

}  // namespace
}  // namespace lumaplot
