// Edit commands on large plots, in the main window offscreen:
// - the batch add of a block of 100 x 100 lights (goal: under 50 ms), the block
//   alone and with the drawing of the next refresh tick that shows it;
// - select all and align left over 10 000 objects, through the actions of the Edit
//   menu (goal: under 50 ms);
// - finding lights by type and channel among 10 000 lights (goal: under 5 ms), the
//   search alone and the find command with its scroll to the first light found and
//   the full repaint it ends with.
// The Art-Net engine listens on loopback only.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <string>

#include "common/EditingWindow.h"
#include "model/BatchAdd.h"
#include "model/LightSearch.h"
#include "model/ObjectDrawing.h"
#include "model/PositionHistory.h"
#include "model/Selection.h"
#include "support/StageBuilder.h"
#include "ui/main/LumaplotForm.h"
#include "ui/main/MainBars.h"
#include "ui/main/PageView.h"
#include "ui/main/commands/FileCommands.h"

namespace lumaplot {
namespace {

using bench::Application;
using bench::TEditingWindow;

// 10 000 lights 16 x 16 on a 20-pixel grid over a 2000 x 2000 page, in two types,
// patched one after the other.
void FillTenThousandLights(TStageData& doc) {
  TLibItem par = test::LibraryType("PAR", Circle, 16, 16, {RoleRed, RoleGreen, RoleBlue});
  TLibItem dimmer = test::LibraryType("Dimmer", Rectangle, 16, 16, {RoleDimmer});
  for (int i = 0; i < 10000; ++i) {
    const bool isPar = i % 10 != 3;
    doc.AppendObject(test::NewLight(isPar ? par : dimmer, (i % 100) * 20, (i / 100) * 20,
                                    isPar ? (i * 3) % 4000 : i % 4096));
  }
  doc.SortObjects();
}

// 100 x 100 lights of a type without channels (10 000 patched lights would not fit
// in 4096 channels) at 20-pixel spacing from (0, 0). range(0): with the drawing of
// the next refresh tick.
void BM_BatchAdd100x100(benchmark::State& state) {
  Application();
  TEditingWindow window("lumaplot-bench-batch", 2000, 2000);
  TStageData& doc = window.Doc();
  const TLibItem type = test::LibraryType("Dark", Rectangle, 16, 16, {});
  TBatchLayout layout;
  layout.ColCnt = 100;
  layout.RowCnt = 100;
  layout.ColInt = 20;
  layout.RowInt = 20;
  const bool withTick = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    doc.ClearObjects();
    window.form.ObjectsChanged();
    window.form.FullRefresh();
    QApplication::processEvents();
    state.ResumeTiming();
    const TBatchResult result = BatchAddLights(doc, type, 0, layout, 0, 0, 4096);
    window.form.ObjectsChanged();
    if (withTick) window.DrawMarked();
    if (result.Outcome != TBatchResult::Added) state.SkipWithError("block refused");
  }
  state.counters["lights"] = static_cast<double>(doc.Objects.size());
}
BENCHMARK(BM_BatchAdd100x100)->ArgName("tick")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Select all, then align left, as the two menu items do (the alignment is pushed to
// the position history and the page repainted); the positions are put back between
// iterations, outside the timing.
void BM_SelectAllAlign10000(benchmark::State& state) {
  Application();
  TEditingWindow window("lumaplot-bench-align", 2000, 2000);
  TStageData& doc = window.Doc();
  FillTenThousandLights(doc);
  window.form.ObjectsChanged();
  window.form.FullRefresh();
  QApplication::processEvents();
  for (auto _ : state) {
    window.Run(TActionId::SelAll);
    window.Run(TActionId::AlignLeftAction);
    QApplication::processEvents();  // the repaint of the page
    state.PauseTiming();
    if (doc.Objects.front()->X1 != doc.Objects.back()->X1) state.SkipWithError("not aligned");
    UndoPositions(doc);
    SelectAll(doc, false);
    window.form.FullRefresh();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SelectAllAlign10000)->Unit(benchmark::kMillisecond);

// The lights of type "PAR" on channel 2000 (a handful) among 10 000 lights.
// range(0) 0: the search alone; 1: the find command of the find bar.
void BM_Find10000(benchmark::State& state) {
  Application();
  TEditingWindow window("lumaplot-bench-find", 2000, 2000);
  TStageData& doc = window.Doc();
  FillTenThousandLights(doc);
  window.form.ObjectsChanged();
  window.form.FullRefresh();
  QApplication::processEvents();
  const bool command = state.range(0) != 0;
  if (command) {
    QComboBox* types = window.form.Bars().FindMaskCombo();
    types->addItem("PAR");
    types->setCurrentIndex(types->count() - 1);
    QComboBox* channels = window.form.Bars().FindChCombo();
    channels->setCurrentIndex(channels->findText("D465"));  // channel 2000
  }
  int found = 0;
  for (auto _ : state) {
    if (command) {
      window.Run(TActionId::FindBtn);
      QApplication::processEvents();
      found = static_cast<int>(doc.Selection.size());
    } else {
      found = FindLights(doc, std::string_view("PAR"), 2000);
    }
  }
  state.counters["found"] = found;
  if (found == 0) state.SkipWithError("nothing found");
}
BENCHMARK(BM_Find10000)->ArgName("command")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumaplot

BENCHMARK_MAIN();
