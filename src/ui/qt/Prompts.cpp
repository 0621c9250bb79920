/*
 * Builds the default prompts, each a lambda over the program's message boxes or a Qt dialog
 * parented to the active window. It also turns the program's "description|masks" filter text into
 * Qt's filter form. Both file prompts share one dialog routine that differs only in its accept
 * mode, and that routine converts its filter through DialogFilter.
 */
#include "ui/qt/Prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

#include "model/LibItem.h"
#include "ui/qt/ColorConvert.h"
#include "ui/qt/MessageBoxes.h"

namespace lumaplot {
namespace {

// Open mode accepts only a file that exists, while save mode accepts any name. Returns an empty
// string when the dialog is cancelled or nothing is selected.
QString RunFileDialog(const TFileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(QApplication::activeWindow(), request.Title, request.Folder,
                     DialogFilter(request.Filter));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(request.DefaultExt);
  // Qt's save dialog confirms overwriting by default, so only the opt-out needs setting.
  if (!request.ConfirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // A mask such as "*.DAT" is a filter, not a name to preselect.
  if (!request.FileName.isEmpty() && !request.FileName.contains('*')) {
    dialog.selectFile(request.FileName);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

TPrompts TPrompts::Default() {
  TPrompts prompts;
  prompts.YesNo = [](const QString& text, const QString& caption) {
    return MsgYesNo(text, caption);
  };
  prompts.YesNoCancel = [](const QString& text, const QString& caption) {
    return MsgYesNoCancel(text, caption);
  };
  prompts.Warning = [](const QString& text, const QString& caption) { MsgWarning(text, caption); };
  prompts.Error = [](const QString& text, const QString& caption) { MsgError(text, caption); };
  prompts.Info = [](const QString& text, const QString& caption) { MsgInfo(text, caption); };
  prompts.OpenFileName = [](const TFileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
  };
  prompts.SaveFileName = [](const TFileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
  };
  prompts.Beep = [] { QApplication::beep(); };
  prompts.ChooseColor = [](int32_t& color) {
    // kNoColor has no colour to preset, so the dialog starts from white.
    const QColor initial = color == kNoColor ? QColor(Qt::white) : ToQColor(color);
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow());
    // An invalid colour means the dialog was cancelled, and `color` is left unchanged.
    if (!chosen.isValid()) return false;
    color = FromQColor(chosen);
    return true;
  };
  prompts.InputText = [](const QString& title, const QString& prompt, QString& text) {
    bool ok = false;
    const QString typed = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                                QLineEdit::Normal, text, &ok);
    // `text` changes only on OK, so a cancelled box leaves the caller's text as it was.
    if (ok) text = typed;
    return ok;
  };
  return prompts;
}

QString DialogFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  // Parts are taken in pairs, and a trailing description with no masks is dropped. Example:
  // "Data|*.dat;*.TXT" gives "Data (*.dat *.DAT *.txt *.TXT)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    // The description may already name its masks ("データ (*.dat)"); Qt reads the
    // masks from the last parentheses, so they are replaced by the real ones.
    const qsizetype open = description.lastIndexOf('(');
    // Requiring open > 0 keeps a description that starts with "(" whole.
    if (open > 0) description = description.left(open).trimmed();
    QStringList masks;
    for (const QString& mask : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      const QString lower = mask.trimmed().toLower();
      const QString upper = mask.trimmed().toUpper();
      // Each mask is added in both cases, skipping any already listed.
      if (!masks.contains(lower)) masks << lower;
      if (!masks.contains(upper)) masks << upper;
    }
    filters << QString("%1 (%2)").arg(description, masks.join(' '));
  }
  // Qt separates filters with ";;". An empty filter gives an empty string.
  return filters.join(";;");
}

}  // namespace lumaplot
