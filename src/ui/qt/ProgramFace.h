#pragma once
// The program's face towards the desktop: its name as the windows show it, and Qt's
// own Japanese translations for the standard dialogs and buttons (はい / いいえ /
// キャンセル, the file dialog's labels). The name is not given to Qt as the
// application's display name, because the platform would then append it to every
// window title ("確認 — Lumaplot"); titles are exactly the program's own.
// A menu item that is disabled can still be pointed at and shows its hint in the
// status bar: a hint that says what to use instead (印刷 without a printer points at
// PDFに出力) reaches the user exactly when the command is greyed out.
// GUI thread, before the first window.
#include <QApplication>
#include <QString>

namespace lumaplot {

// The program's name in captions, the splash window and the about box: the
// application's name, which SetUpProgramFace sets to "Lumaplot".
QString ProgramName();

// Names the application, gives it the program's style (the platform's own, with
// disabled menu items that can be pointed at) and loads Qt's Japanese translations
// from Qt's translation folder. False when the translations are missing (the
// standard dialogs then stay in English).
bool SetUpProgramFace(QApplication& app);

}  // namespace lumaplot
