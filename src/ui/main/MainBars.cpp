/*
 * Builds and runs the bars around the main window's page: three tool bars holding the commands and
 * the lists, a hidden test-fader bar, and the status bar with four panels. The constructor creates
 * everything. The window then fills each tool bar through AddItems and calls AddLists, so the
 * lists end up after the commands. Which bars show is held in toolShown_, controlBarVisible_ and
 * testFaderWanted_, and ApplyVisibility turns that state into shown or hidden bars. Restore
 * rebuilds the docked rows from the stored tops and lefts. Save writes them back in the same
 * coordinates, measured from below the menu bar.
 */
#include "ui/main/MainBars.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

#include "util/EnvData.h"
#include "util/IniFile.h"

namespace lumaplot {
namespace {

// Pixel widths of the status panels. The first three are fixed widths; the last is only a minimum,
// because that panel stretches.
constexpr int kPanelWidths[TMainBars::kStatusPanels] = {100, 160, 350, 50};
// Window titles of the tool bars, indexed like toolBars_.
constexpr const char* kToolBarTitles[TMainBars::kToolBarCount] = {"基本", "モード切替", "検索"};
// Tool bars whose stored tops differ by less than this share a row.
constexpr int kRowTolerance = 8;

// Turns a 0-based bar index into a 1-based key: ToolKey("Tool", 0, "Top") gives "Tool1Top", and
// ToolKey("ShowTool", 2) gives "ShowTool3".
std::string ToolKey(const char* prefix, int index, const char* suffix = "") {
  return prefix + std::to_string(index + 1) + suffix;
}

// The text before the first '|' becomes the tool tip and the text after the last '|' the status
// tip; a hint without '|' goes to both.
QComboBox* NewCombo(const char* name, const QString& hint, int width) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->setToolTip(hint.section('|', 0, 0));
  combo->setStatusTip(hint.section('|', -1));
  combo->setMinimumWidth(width);
  return combo;
}

}  // namespace

// Parented to the window, so it is destroyed with it. The fader bar is created after the tool
// bars, so it is appended after them in the top area.
TMainBars::TMainBars(QMainWindow& window) : QObject(&window), window_(window) {
  CreateToolBars();
  CreateLists();
  CreateTestFader();
  CreateStatusBar();
}

void TMainBars::CreateToolBars() {
  for (int i = 0; i < kToolBarCount; ++i) {
    // Object names ToolBar1 to ToolBar3, built by the same ToolKey as the settings keys.
    auto* bar = new QToolBar(kToolBarTitles[i], &window_);
    bar->setObjectName(QString::fromStdString(ToolKey("ToolBar", i)));
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setMovable(true);
    bar->setFloatable(true);
    // Until the user places the bars, the find bar starts a second row: the three
    // bars with their lists do not fit beside each other on a common screen.
    if (i == kToolBarCount - 1) window_.addToolBarBreak(Qt::TopToolBarArea);
    window_.addToolBar(Qt::TopToolBarArea, bar);
    toolBars_[static_cast<size_t>(i)] = bar;
  }
}

void TMainBars::CreateLists() {
  lightCombo_ = NewCombo("LightCombo", "灯体の種類|追加する灯体の種類", 160);
  chCombo_ = NewCombo("ChCombo", "トップチャンネル", 80);
  chCombo_->setEditable(true);
  chCombo_->setMaxVisibleItems(16);
  // A channel typed in is read, not added to the list.
  chCombo_->setInsertPolicy(QComboBox::NoInsert);
  // This button stays auto-raised in every mode, because SetFlat skips it.
  lastChBtn_ = new QToolButton;
  lastChBtn_->setObjectName("LastChBtn");
  lastChBtn_->setText("↓");
  lastChBtn_->setToolTip("最初の空きチャンネル");
  lastChBtn_->setAutoRaise(true);
  findMaskCombo_ = NewCombo("FindMaskCombo", "検索する灯体の種類", 160);
  findChCombo_ = NewCombo("FindChCombo", "検索するチャンネル", 80);
  findChCombo_->setMaxVisibleItems(16);
}

// addWidget appends, so this must run after AddItems has put the commands on bars 1 and 2 (modes
// and find).
void TMainBars::AddLists() {
  toolBars_[1]->addWidget(lightCombo_);
  toolBars_[1]->addWidget(chCombo_);
  toolBars_[1]->addWidget(lastChBtn_);
  toolBars_[2]->addWidget(findMaskCombo_);
  toolBars_[2]->addWidget(findChCombo_);
}

void TMainBars::CreateTestFader() {
  debugToolBar_ = new QToolBar("テストフェーダ", &window_);
  debugToolBar_->setObjectName("DebugToolBar");
  debugToolBar_->setMovable(false);
  // The last bar of its row gets the rest of the row; the spacer puts the fader at
  // the right end of the control bar.
  auto* spacer = new QWidget;
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  debugToolBar_->addWidget(spacer);
  debugBar_ = new QSlider(Qt::Horizontal);
  debugBar_->setObjectName("DebugBar");
  // Fader values run 0 to 255, with a tick every 32.
  debugBar_->setRange(0, 255);
  debugBar_->setTickInterval(32);
  debugBar_->setTickPosition(QSlider::TicksBelow);
  debugBar_->setToolTip("テストフェーダ");
  debugBar_->setFixedWidth(200);
  debugToolBar_->addWidget(debugBar_);
  window_.addToolBar(Qt::TopToolBarArea, debugToolBar_);
  // Starts hidden; ApplyVisibility shows it only while the control bar is visible and the fader is
  // wanted.
  debugToolBar_->hide();
}

void TMainBars::CreateStatusBar() {
  QStatusBar* bar = window_.statusBar();
  for (int i = 0; i < kStatusPanels; ++i) {
    auto* panel = new QLabel;
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Every panel but the last gets a fixed width. The last gets stretch 1, so it takes the
    // leftover width, at least 50 pixels.
    if (i + 1 < kStatusPanels) {
      panel->setFixedWidth(kPanelWidths[i]);
      bar->addWidget(panel);
    } else {
      panel->setMinimumWidth(kPanelWidths[i]);
      bar->addWidget(panel, 1);
    }
    panels_[static_cast<size_t>(i)] = panel;
  }
  bar->setObjectName("StatusBar1");
}

void TMainBars::AddSeparator(int index) { ToolBar(index)->addSeparator(); }

void TMainBars::AddAction(int index, QAction* action) {
  if (action) ToolBar(index)->addAction(action);
}

void TMainBars::ToggleToolBar(int index) {
  // An index out of range is ignored.
  if (index < 0 || index >= kToolBarCount) return;
  toolShown_[static_cast<size_t>(index)] = !toolShown_[static_cast<size_t>(index)];
  ApplyVisibility();
}

void TMainBars::ToggleControlBar() {
  controlBarVisible_ = !controlBarVisible_;
  ApplyVisibility();
}

void TMainBars::SetTestFaderWanted(bool wanted) {
  testFaderWanted_ = wanted;
  ApplyVisibility();
}

// isHidden instead of isVisible, so the answer does not depend on whether the window itself is on
// screen.
bool TMainBars::TestFaderShown() const { return !debugToolBar_->isHidden(); }

// A bar shows only when the control bar and its own switch are both on. Hiding the control bar
// keeps each bar's switch, so showing it again brings back the same set.
void TMainBars::ApplyVisibility() {
  for (int i = 0; i < kToolBarCount; ++i) {
    toolBars_[static_cast<size_t>(i)]->setVisible(controlBarVisible_ &&
                                                  toolShown_[static_cast<size_t>(i)]);
  }
  debugToolBar_->setVisible(controlBarVisible_ && testFaderWanted_);
}

void TMainBars::SetFlat(bool flat) {
  for (QToolBar* bar : toolBars_) {
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
      if (button != lastChBtn_) button->setAutoRaise(flat);  // flat whatever the bars are
    }
  }
}

bool TMainBars::StatusBarVisible() const { return !window_.statusBar()->isHidden(); }

void TMainBars::SetStatusBarVisible(bool visible) { window_.statusBar()->setVisible(visible); }

QString TMainBars::StatusText(int panel) const {
  if (panel < 0 || panel >= kStatusPanels) return {};
  return panels_[static_cast<size_t>(panel)]->text();
}

void TMainBars::SetStatusText(int panel, const QString& text) {
  if (panel < 0 || panel >= kStatusPanels) return;
  // Only the last panel remembers the program's text, because ShowHint overwrites that panel and
  // needs something to put back.
  if (panel == kStatusPanels - 1) lastPanelText_ = text;
  QLabel* label = panels_[static_cast<size_t>(panel)];
  // Equal text is skipped, so the label is not repainted when nothing changed.
  if (label->text() != text) label->setText(text);
}

void TMainBars::ShowHint(const QString& hint) {
  QLabel* label = panels_.back();
  // lastPanelText_ is not updated here, so a hint never becomes the text that is brought back.
  label->setText(hint.isEmpty() ? lastPanelText_ : hint);
}

// Subtracts the menu bar's height when the menu is shown, so stored tops count from the tool bar
// area: a bar at y 24 under a 24-pixel menu stores 0.
QPoint TMainBars::DockedPosition(const QToolBar* bar) const {
  const QWidget* menu = window_.menuWidget();
  const int menuHeight = menu && menu->isVisible() ? menu->height() : 0;
  return bar->pos() - QPoint(0, menuHeight);
}

void TMainBars::Restore(const IniFile& ini) {
  controlBarVisible_ = ini.ReadBool(kToolBarSection, "ShowAllTools", true);
  struct Docked {
    QToolBar* bar;
    int top;
    int left;
  };
  std::vector<Docked> docked;
  for (int i = 0; i < kToolBarCount; ++i) {
    QToolBar* bar = toolBars_[static_cast<size_t>(i)];
    toolShown_[static_cast<size_t>(i)] =
        ini.ReadBool(kToolBarSection, ToolKey("ShowTool", i), true);
    // Only a stored 1 floats the bar; any other value docks it.
    if (ini.ReadInteger(kToolBarSection, ToolKey("Tool", i, "Floating"), 0) == 1) {
      const QPoint topLeft(ini.ReadInteger(kToolBarSection, ToolKey("Tool", i, "FLeft"), 100),
                           ini.ReadInteger(kToolBarSection, ToolKey("Tool", i, "FTop"), 100));
      // A floating bar takes the size its buttons need; only its place is kept.
      bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
      bar->setGeometry(QRect(topLeft, bar->sizeHint()));
      continue;
    }
    // A missing Top or Left falls back to the bar's current docked place, so a bar never stored
    // keeps its place relative to the others.
    const QPoint current = DockedPosition(bar);
    docked.push_back({bar, ini.ReadInteger(kToolBarSection, ToolKey("Tool", i, "Top"), current.y()),
                      ini.ReadInteger(kToolBarSection, ToolKey("Tool", i, "Left"), current.x())});
  }
  // Sorts by top, then by left. Being stable, equal places keep the bars' index order.
  std::stable_sort(docked.begin(), docked.end(), [](const Docked& a, const Docked& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  // Rows from the stored tops, each row's bars from left to right.
  for (size_t i = 0; i < docked.size(); ++i) {
    // Each docked bar is taken out and appended again in sorted order. Floating bars are not in
    // this list and are not reordered.
    window_.removeToolBar(docked[i].bar);
    // Each top is compared with the previous bar's top, not with the row's first bar: tops 0 and
    // 30 start two rows, but tops 0, 6 and 12 stay in one row.
    if (i > 0 && docked[i].top - docked[i - 1].top >= kRowTolerance) {
      window_.addToolBarBreak(Qt::TopToolBarArea);
    }
    window_.addToolBar(Qt::TopToolBarArea, docked[i].bar);
  }
  // Appended again last, so the fader bar ends the last row and its spacer pushes the slider to
  // the right end.
  window_.removeToolBar(debugToolBar_);
  window_.addToolBar(Qt::TopToolBarArea, debugToolBar_);
  ApplyVisibility();
}

void TMainBars::Save(IniFile& ini) const {
  ini.WriteBool(kToolBarSection, "ShowAllTools", controlBarVisible_);
  int controlBarHeight = 0;
  for (int i = 0; i < kToolBarCount; ++i) {
    const QToolBar* bar = toolBars_[static_cast<size_t>(i)];
    ini.WriteBool(kToolBarSection, ToolKey("ShowTool", i), toolShown_[static_cast<size_t>(i)]);
    const bool floating = bar->isFloating();
    ini.WriteInteger(kToolBarSection, ToolKey("Tool", i, "Floating"), floating ? 1 : 0);
    if (floating) {
      const QRect rect = bar->geometry();
      ini.WriteInteger(kToolBarSection, ToolKey("Tool", i, "FLeft"), rect.left());
      ini.WriteInteger(kToolBarSection, ToolKey("Tool", i, "FTop"), rect.top());
      // Right and bottom are written as one past the last pixel; Restore reads only FLeft and
      // FTop.
      ini.WriteInteger(kToolBarSection, ToolKey("Tool", i, "FRight"), rect.left() + rect.width());
      ini.WriteInteger(kToolBarSection, ToolKey("Tool", i, "FBottom"), rect.top() + rect.height());
    } else {
      const QPoint position = DockedPosition(bar);
      ini.WriteInteger(kToolBarSection, ToolKey("Tool", i, "Left"), position.x());
      ini.WriteInteger(kToolBarSection, ToolKey("Tool", i, "Top"), position.y());
      // Hidden bars do not count. CtrlBarHeight is the lowest bottom of the visible docked bars:
      // tops 0 and 30 with height 28 give 58.
      if (!bar->isHidden()) {
        controlBarHeight = std::max(controlBarHeight, position.y() + bar->height());
      }
    }
  }
  ini.WriteInteger(kToolBarSection, "CtrlBarHeight", controlBarHeight);
}

}  // namespace lumaplot
