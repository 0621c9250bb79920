#pragma once
// The main window of the editing benchmarks, offscreen: one new plot of a given page
// size, the refresh tick stopped (the benchmarks drive it), the Art-Net engine on
// loopback only. Errors are not shown.
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "common/BenchApplication.h"
#include "model/ObjectDrawing.h"
#include "support/LoopbackCore.h"
#include "ui/main/LumaplotForm.h"
#include "ui/main/PageView.h"
#include "ui/main/commands/FileCommands.h"

namespace lumaplot::bench {

inline TMainFormSetup QuietFormSetup() {
  TMainFormSetup setup;
  setup.Prompts.Error = [](const QString&, const QString&) {};
  return setup;
}

struct TEditingWindow {
  TEditingWindow(const char* folder, int width, int height)
      : core(test::LoopbackCoreSetup(MakeFolder(folder))), form(core, QuietFormSetup()) {
    form.resize(1600, 1000);
    form.show();
    QApplication::processEvents();
    FileNewItemClick(form.Context());
    form.Timer1()->stop();
    TStageData& doc = Doc();
    doc.ScrWidth = width;
    doc.ScrHeight = height;
    form.FullRefresh();
    QApplication::processEvents();
  }

  TStageData& Doc() { return *core.CurrentDoc(); }

  // Runs a command as its menu item does.
  void Run(TActionId id) {
    form.UpdateActions();
    form.Action(id)->trigger();
  }

  // The page's own mouse events.
  void Send(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* page = form.ScrollBox()->ScrBox();
    const QPointF at(x, y);
    QMouseEvent event(type, at, page->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(page, &event);
  }
  void Press(int x, int y) { Send(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton); }
  void Move(int x, int y) { Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton); }
  void Release(int x, int y) {
    Send(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
  }

  // What the refresh tick does for the marked objects: draw them, show them.
  void DrawMarked() {
    DrawAll(Doc(), true, false, false);
    form.ScrollBox()->ScrBox()->ShowDrawn();
    QApplication::processEvents();
  }

  TAppCore core;
  TLumaplotForm form;
};

}  // namespace lumaplot::bench
