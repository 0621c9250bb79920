// How a session with the main window ends and begins again: a kill or a logout
// closes the program as an exit does and keeps the unsaved plots as recovery copies,
// which the next start offers back; a normal exit that declines to save leaves no
// copy. Also where hints go in the status bar and where the test fader sits.
#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "model/StageFile.h"
#include "support/LoopbackCore.h"
#include "support/MainWindowTest.h"
#include "support/StageBuilder.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "ui/main/LumaplotForm.h"
#include "ui/main/MainBars.h"
#include "ui/main/commands/OptionCommands.h"
#include "util/IniFile.h"

namespace lumaplot {
namespace {

namespace fs = std::filesystem;
using Button = QMessageBox::StandardButton;

class SessionTest : public test::MainWindowTest {
 protected:
  TLumaplotForm& Start() {
    TMainFormSetup setup;
    setup.AskMissingType = [](const std::string& name) { return name; };
    setup.Prompts.YesNo = [this](const QString& text, const QString&) {
      questions << text;
      // A logout or a kill while the question is open: the real box then returns
      // as if nobody had answered.
      if (endDuringQuestion) {
        form->EndSession();
        return false;
      }
      const bool yes = !restoreAnswers.empty() && restoreAnswers.front();
      if (!restoreAnswers.empty()) restoreAnswers.pop_front();
      return yes;
    };
    setup.Prompts.YesNoCancel = [this](const QString& text, const QString&) {
      questions << text;
      return Button(QMessageBox::No);
    };
    setup.Prompts.Error = [](const QString&, const QString&) {};
    return Open(test::LoopbackCoreSetup(dir.Path()), std::move(setup));
  }

  std::string WritePlot(const std::string& name, const std::string& title) {
    TStageData doc;
    doc.Title = title;
    test::AddLight(doc, DefaultLibItem(), 20, 20, 0);
    doc.FileName = dir.File(name);
    EXPECT_TRUE(SaveStage(doc, false));
    return doc.FileName;
  }
  size_t CopyCount() const {
    std::error_code ec;
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(dir.File("Recovery"), ec)) {
      count += entry.is_regular_file();
    }
    return count;
  }

  QStringList questions;
  std::deque<bool> restoreAnswers;
  bool endDuringQuestion = false;
};

TEST_F(SessionTest, AnEndedSessionKeepsUnsavedPlotsForTheNextStartWhichOffersThemBack) {
  const std::string plot = WritePlot("show.dat", "Show");
  dir.Write("lumaplot.INI", "[General]\r\nLastFile1=" + plot + "\r\n");
  TLumaplotForm& f = Start();
  ASSERT_EQ(core->Documents().Count(), 1);
  TStageData& doc = *core->CurrentDoc();
  doc.Objects.front()->X1 = 300;
  doc.Modified = true;
  f.EndSession();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(questions.empty());  // no question when the session ends
  EXPECT_EQ(CopyCount(), 1u);
  EXPECT_TRUE(IniFile(dir.File("lumaplot.INI")).Load());
  {
    IniFile settings(dir.File("lumaplot.INI"));
    settings.Load();
    EXPECT_EQ(settings.ReadString("General", "LastFile1", "?"), plot);
    EXPECT_TRUE(settings.KeyExists("General", "WinWidth"));
  }
  Close();

  restoreAnswers = {true};
  Start();
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].startsWith("[Show] "));
  EXPECT_TRUE(questions[0].endsWith("復元しますか"));
  // The restored plot stands for its file; the file itself is not opened a second time.
  ASSERT_EQ(core->Documents().Count(), 1);
  TStageData& restored = *core->CurrentDoc();
  EXPECT_EQ(restored.FileName, plot);
  EXPECT_TRUE(restored.Modified);
  EXPECT_EQ(restored.Objects.front()->X1, 300);
  Close();
  EXPECT_EQ(CopyCount(), 1u);  // still kept: nothing was saved or declined
}

TEST_F(SessionTest, ADeclinedCopyIsRemovedAndAnExitWithoutSavingLeavesNone) {
  TLumaplotForm& f = Start();
  f.Action(TActionId::FileNew)->trigger();
  core->CurrentDoc()->Modified = true;
  f.KeepRecoveryCopies();
  EXPECT_EQ(CopyCount(), 1u);
  Close();  // a crash: the copy stays

  restoreAnswers = {false};
  Start();
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(core->Documents().Count(), 0);
  EXPECT_EQ(CopyCount(), 0u);

  form->Action(TActionId::FileNew)->trigger();
  core->CurrentDoc()->Modified = true;
  form->KeepRecoveryCopies();
  ASSERT_EQ(CopyCount(), 1u);
  EXPECT_TRUE(form->close());  // "No" to saving
  EXPECT_EQ(CopyCount(), 0u);
}

// A session ended while the next start offers what an earlier run left behind: no
// copy is lost, neither the one asked about nor those not asked about yet, and the
// start does not go on.
TEST_F(SessionTest, ASessionEndedWhileACopyIsOfferedKeepsEveryCopy) {
  Start();
  for (int i = 0; i < 2; ++i) {
    form->Action(TActionId::FileNew)->trigger();
    core->CurrentDoc()->Modified = true;
  }
  form->KeepRecoveryCopies();
  ASSERT_EQ(CopyCount(), 2u);
  Close();  // a crash: the copies stay

  endDuringQuestion = true;
  TLumaplotForm& f = Start();
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(CopyCount(), 2u);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.Timer1()->isActive());
  Close();
  EXPECT_EQ(CopyCount(), 2u);
}

TEST_F(SessionTest, HintsGoToTheLastPanelAndLeaveTheSignalStateVisible) {
  TLumaplotForm& f = Start();
  f.Timer1Timer();
  const QString signal = f.StatusText(1);
  ASSERT_FALSE(signal.isEmpty());
  QStatusTipEvent hover("開く");
  QApplication::sendEvent(&f, &hover);
  EXPECT_EQ(f.StatusText(3), "開く");
  EXPECT_EQ(f.StatusText(1), signal);
  EXPECT_TRUE(f.statusBar()->currentMessage().isEmpty());
  QStatusTipEvent leave("");
  QApplication::sendEvent(&f, &leave);
  EXPECT_EQ(f.StatusText(3), "");
}

// The last panel also carries the find result: a hint passing over it (the pointer
// leaving the find button after the click) gives it back.
TEST_F(SessionTest, AHintGivesBackWhatTheProgramWroteInTheLastPanel) {
  TLumaplotForm& f = Start();
  f.Bars().SetStatusText(3, "見つかりません");
  QStatusTipEvent hover("灯体の検索");
  QApplication::sendEvent(&f, &hover);
  EXPECT_EQ(f.StatusText(3), "灯体の検索");
  QStatusTipEvent leave("");
  QApplication::sendEvent(&f, &leave);
  EXPECT_EQ(f.StatusText(3), "見つかりません");
}

TEST_F(SessionTest, TheTestFaderSitsAtTheRightEndOfTheControlBar) {
  dir.Write("lumaplot.INI",
            "[General]\r\nDebugMode=1\r\nLastFile1=" + WritePlot("a.dat", "A") + "\r\n");
  TLumaplotForm& f = Start();
  f.resize(1200, 800);
  OptTestModeExecute(f.Context());
  QApplication::processEvents();
  QSlider* fader = f.Bars().DebugBar();
  ASSERT_TRUE(fader->isVisible());
  const int right = fader->mapTo(&f, QPoint(fader->width(), 0)).x();
  EXPECT_GT(right, f.width() - 40);
}

// The real program in `home`, ended by SIGTERM once it is up (a logout or a
// shutdown). The handler is in place before the program folder is read, so the
// signal is taken however far the start has come.
struct Terminated {
  bool finished = false;
  QProcess::ExitStatus status = QProcess::CrashExit;
  int code = -1;
  QString err;
};

Terminated RunAndTerminate(const test::TempDir& home) {
  test::TempDir runtime;
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path()));
  environment.insert("LUMAPLOT_HOME", QString::fromStdString(home.Path()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("LUMAPLOT_ARTNET_BIND", "127.0.0.1");
  environment.insert("LUMAPLOT_ARTNET_PORT", "0");
  environment.insert("LUMAPLOT_ARTNET_DEST", "127.0.0.1");
  program.setProcessEnvironment(environment);
  program.start(LUMAPLOT_GUI_PATH, {});
  Terminated result;
  if (!program.waitForStarted(10000)) return result;
  // Up once the recorder folder exists and the first showing has run its course.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(home.File("HdrData")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  result.finished = program.waitForFinished(20000);
  if (!result.finished) {
    program.kill();
    program.waitForFinished(5000);
    return result;
  }
  result.status = program.exitStatus();
  result.code = program.exitCode();
  result.err = QString::fromUtf8(program.readAllStandardError());
  return result;
}

// Killed as a logout or a shutdown does: the program ends with status 0 and writes
// its settings as at exit.
TEST(SessionEnd, TerminatedProgramClosesAsAnExitDoes) {
  test::TempDir home;
  const Terminated end = RunAndTerminate(home);
  ASSERT_TRUE(end.finished);
  EXPECT_EQ(end.status, QProcess::NormalExit);
  EXPECT_EQ(end.code, 0);
  IniFile settings(home.File("lumaplot.INI"));
  ASSERT_TRUE(settings.Load());
  EXPECT_TRUE(settings.KeyExists("General", "WinWidth"));
  EXPECT_TRUE(settings.KeyExists("ShortCut", "FileOpenItem"));
}

// Ended while the start asks whether to restore a copy an earlier run left: the
// program still ends (it used to carry on with its start and wait for ever) and the
// copy stays for the next start (it used to be taken for a "no" and removed).
TEST(SessionEnd, TerminatedWhileACopyIsOfferedEndsAndKeepsTheCopy) {
  test::TempDir home;
  TStageData doc;
  doc.Title = "Show";
  test::AddLight(doc, DefaultLibItem(), 20, 20, 0);
  std::string bytes;
  ASSERT_TRUE(SaveStageToBytes(doc, true, bytes));
  fs::create_directories(home.File("Recovery"));
  const std::string content = bytes + "[Recovery]\r\nFileName=\r\nTitle=Show\r\n";
  const std::string copy = home.Write("Recovery/recovery-1.dat", content);
  const Terminated end = RunAndTerminate(home);
  ASSERT_TRUE(end.finished);
  EXPECT_EQ(end.status, QProcess::NormalExit);
  EXPECT_EQ(end.code, 0);
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(test::TempDir::Read(copy), content);
}

// Settings that cannot be written are told on stderr when the session ends: a
// message box would wait for an answer nobody gives, and the program would not end.
TEST(SessionEnd, TerminatedWithSettingsThatCannotBeWrittenStillEnds) {
  test::TempDir home;
  const std::string settings = home.Write("lumaplot.INI", "[General]\r\nShowTab=1\r\n");
  ASSERT_EQ(::chmod(settings.c_str(), 0444), 0);
  const Terminated end = RunAndTerminate(home);
  ASSERT_TRUE(end.finished);
  EXPECT_EQ(end.status, QProcess::NormalExit);
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(test::TempDir::Read(settings), "[General]\r\nShowTab=1\r\n");
  EXPECT_TRUE(end.err.contains("lumaplot.INI")) << end.err.toStdString();
}

}  // namespace
}  // namespace lumaplot
