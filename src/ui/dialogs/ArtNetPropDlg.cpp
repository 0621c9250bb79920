/*
 * Shows one Art-Net node's details in a dialog made of two read-only grids. The first holds name
 * and value rows for the IP address, short name, long name and node report; the second holds the
 * port address of each of four inputs and four outputs. A cell delegate paints header cells in the
 * button colours and empty value cells in the workspace colour. The constructor builds and lays
 * out the grids, and FormShow fills their values from Node on each show the program makes, so Node
 * is read at show time and a null Node leaves every value cell empty.
 */
#include "ui/dialogs/ArtNetPropDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

#include "ui/dialogs/DialogFields.h"
#include "ui/qt/ColorConvert.h"
#include "util/SystemColor.h"
#include "util/TextCodec.h"

namespace lumaplot {
namespace {

// Captions of the info grid's rows, in the same order as the values FormShow writes into column 1.
constexpr const char* kInfoRows[] = {"IP Address", "Short Name", "Long Name", "Node Report"};
// Column widths in pixels at 96 dots per inch; FormShow scales them to the screen with Scaled.
constexpr int kNameColumnWidth = 90;  // at 96 dots per inch
constexpr int kValueColumnWidth = 600;
constexpr int kTextInset = 4;
// Bits of a port's type byte that mark it as taking input or giving output; PortText leaves the
// cell empty when the bit is clear.
constexpr uint8_t kPortInputs = 0x40;
constexpr uint8_t kPortOutputs = 0x80;

// Integer scaling to the widget's logical DPI: at 144 DPI, 90 pixels become 90 * 144 / 96 = 135.
int Scaled(const QWidget* widget, int pixels) { return pixels * widget->logicalDpiX() / 96; }

// Paints a grid's cells as the dialog shows them: headers in the button face, values
// on the window colour, empty values on the workspace colour; the text inset by four
// pixels from the left and top, or centred across the cell.
class TGridCellDelegate : public QStyledItemDelegate {
 public:
  // `isHeader` picks the header colours by row and column, so one delegate class serves both
  // grids.
  TGridCellDelegate(std::function<bool(int row, int column)> isHeader, bool centred,
                    QObject* parent)
      : QStyledItemDelegate(parent), isHeader_(std::move(isHeader)), centred_(centred) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QWidget* view = option.widget;
    const QPalette& palette = option.palette;
    const QString text = index.data().toString();
    // The header test comes first, so an empty header cell still gets the button face and not the
    // workspace colour.
    const bool header = isHeader_(index.row(), index.column());
    QColor back = palette.color(QPalette::Base);
    QColor fore = palette.color(QPalette::Text);
    if (header) {
      back = palette.color(QPalette::Button);
      fore = palette.color(QPalette::ButtonText);
    } else if (text.isEmpty()) {
      back = ToQColor(ColorToRgb(kSystemColorFlag | kSysColorAppWorkspace));
    }
    // Saved and restored so the pen set here does not carry over to the next cell painted with the
    // same painter.
    painter->save();
    painter->fillRect(option.rect, back);
    painter->setPen(fore);
    // With no widget in the option, the inset stays at 4 unscaled pixels.
    const int inset = view ? Scaled(view, kTextInset) : kTextInset;
    // Centred text is inset from the top only, so the centring uses the cell's full width.
    const QRect area = option.rect.adjusted(centred_ ? 0 : inset, inset, 0, 0);
    const int flags = Qt::AlignTop | (centred_ ? Qt::AlignHCenter : Qt::AlignLeft);
    painter->drawText(area, flags, text);
    painter->restore();
  }

 private:
  std::function<bool(int, int)> isHeader_;
  bool centred_;
};

// Gives every cell an empty item up front, so later item(row, column)->setText calls never meet a
// null item.
QTableWidget* MakeGrid(QWidget* parent, const char* name, int rows, int columns) {
  auto* grid = new QTableWidget(rows, columns, parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  // Rows as tall as a line of text with the inset above and below it.
  grid->verticalHeader()->setMinimumSectionSize(1);
  // One pixel is added to the text height and both insets: a 16-pixel font gives rows 16 + 8 + 1 =
  // 25 pixels tall.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 2 * kTextInset + 1);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      grid->setItem(row, column, new QTableWidgetItem);
    }
  }
  return grid;
}

// A grid just as tall as its rows.
void FitHeight(QTableWidget* grid) {
  // Frame on both sides plus every row, plus the horizontal scroll bar unless it is always off.
  // For the port grid this is the frame and three rows.
  int height = 2 * grid->frameWidth();
  for (int row = 0; row < grid->rowCount(); ++row) height += grid->rowHeight(row);
  if (grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
    height += grid->horizontalScrollBar()->sizeHint().height();
  }
  grid->setFixedHeight(height);
}

// Reads up to the first NUL, or the whole array when it has none, so a field that fills its array
// is never read past its end.
QString NodeText(const char* field, size_t size) {
  size_t length = 0;
  while (length < size && field[length] != '\0') ++length;
  return QString::fromStdString(Cp932ToUtf8(std::string(field, length)));
}

}  // namespace

TArtNetPropDlg::TArtNetPropDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      InfoGrid_(MakeGrid(this, "InfoGrid", 4, 2)),
      Label1_(new QLabel("Net : Sub-Net : Universe", this)),
      PortGrid_(MakeGrid(this, "PortGrid", 3, 5)),
      OKBtn_(new QPushButton("OK", this)) {
  setObjectName("ArtNetPropDlg");
  setWindowTitle("ノードの詳細情報");
  setMinimumSize(kMinWidth, kMinHeight);
  resize(kClientWidth, kClientHeight);

  // Info grid: column 0 holds the captions and is painted as a header; the text is left-aligned.
  InfoGrid_->setItemDelegate(
      new TGridCellDelegate([](int, int column) { return column == 0; }, false, InfoGrid_));
  // The value column is 600 pixels at 96 DPI and can be wider than the dialog, so scroll bars
  // appear when needed.
  InfoGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  InfoGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The captions are set once here; the values are set on each show.
  for (int row = 0; row < 4; ++row) InfoGrid_->item(row, 0)->setText(kInfoRows[row]);

  // The port grid's text is centred (its tag 1).
  PortGrid_->setProperty("tag", 1);
  // Port grid: row 0 (port numbers) and column 0 (In, Out) are headers, and all text is centred.
  PortGrid_->setItemDelegate(new TGridCellDelegate(
      [](int row, int column) { return row == 0 || column == 0; }, true, PortGrid_));
  // The five columns share the dialog's width, so every port is seen.
  PortGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  PortGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PortGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Grid columns 1 to 4 show the node's ports 0 to 3.
  for (int k = 1; k <= 4; ++k) PortGrid_->item(0, k)->setText(QString::number(k));
  PortGrid_->item(1, 0)->setText("In");
  PortGrid_->item(2, 0)->setText("Out");
  // The height is fitted once, from the row heights MakeGrid set.
  FitHeight(PortGrid_);

  Label1_->setObjectName("Label1");
  OKBtn_->setObjectName("OKBtn");
  // Enter anywhere in the dialog presses OK and closes it.
  OKBtn_->setDefault(true);
  OKBtn_->setFixedWidth(75);
  connect(OKBtn_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = ButtonRow({OKBtn_});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  // Only the info grid grows with the dialog; the label, the port grid and the buttons keep their
  // heights.
  layout->addWidget(InfoGrid_, 1);
  layout->addWidget(Label1_);
  layout->addWidget(PortGrid_);
  layout->addLayout(buttons);
}

TArtNetPropDlg::TArtNetPropDlg(const TDialogContext&, QWidget* parent) : TArtNetPropDlg(parent) {}

QString TArtNetPropDlg::IpAddressText(const TArtNode& node) {
  return QString::asprintf("%3u.%3u.%3u.%3u", node.IpAddress[0], node.IpAddress[1],
                           node.IpAddress[2], node.IpAddress[3]);
}

// Some nodes (this program among them) put the Sub-Net into the high four bits of
// SwIn and SwOut; the Universe is the low four.
QString TArtNetPropDlg::PortText(const TArtNode& node, int k, bool output) {
  const uint8_t type = node.PortTypes[static_cast<size_t>(k)];
  // A type byte of 0xC0 gives both an In and an Out cell; 0x40 gives only In.
  if ((type & (output ? kPortOutputs : kPortInputs)) == 0) return {};
  const uint8_t universe = (output ? node.SwOut : node.SwIn)[static_cast<size_t>(k)] & 0x0F;
  // Net as three decimal digits (low seven bits), Sub-Net and Universe as one hex digit each:
  // NetSwitch 1, SubSwitch 2 and SwOut 0x35 give "001:2:5".
  return QString::asprintf("%03u:%1X:%1X", node.NetSwitch & 0x7Fu, node.SubSwitch & 0x0Fu,
                           static_cast<unsigned>(universe));
}

// Spontaneous show events come from the window system, for example on restoring a minimised
// window; only shows the program makes refill the grids.
void TArtNetPropDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TArtNetPropDlg::FormShow() {
  // The column widths are set again on each show, scaled to the dialog's logical DPI.
  InfoGrid_->setColumnWidth(0, Scaled(this, kNameColumnWidth));
  InfoGrid_->setColumnWidth(1, Scaled(this, kValueColumnWidth));
  // In kInfoRows order; with no Node every value is empty.
  const QString values[] = {
      Node ? IpAddressText(*Node) : QString(),
      Node ? NodeText(Node->ShortName.data(), Node->ShortName.size()) : QString(),
      Node ? NodeText(Node->LongName.data(), Node->LongName.size()) : QString(),
      Node ? NodeText(Node->NodeReport.data(), Node->NodeReport.size()) : QString(),
  };
  for (int row = 0; row < 4; ++row) InfoGrid_->item(row, 1)->setText(values[row]);
  // Row 1 shows the inputs and row 2 the outputs; grid column k + 1 shows port k.
  for (int k = 0; k < 4; ++k) {
    PortGrid_->item(1, k + 1)->setText(Node ? PortText(*Node, k, false) : QString());
    PortGrid_->item(2, k + 1)->setText(Node ? PortText(*Node, k, true) : QString());
  }
}

}  // namespace lumaplot
