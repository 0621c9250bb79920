#include "ui/qt/ProgramFace.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

namespace lumaplot {
namespace {

// The platform's style (or the one asked for with -style), except that a disabled
// menu item can be the current item, so hovering it shows its status tip.
class TProgramStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

QString ProgramName() { return QApplication::applicationName(); }

bool SetUpProgramFace(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Lumaplot"));
  QApplication::setStyle(new TProgramStyle);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  auto* translator = new QTranslator(&app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QLocale(QLocale::Japanese), "qtbase", "_", folder)) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  return true;
}

}  // namespace lumaplot
