#pragma once
// What every benchmark program that shows widgets needs: one application, offscreen
// unless QT_QPA_PLATFORM says otherwise, and a fresh folder of its own in the temporary
// folder for the program's files.
#include <QApplication>

#include <filesystem>
#include <string>

namespace lumaplot::bench {

inline QApplication& Application() {
  static int argc = 1;
  static char name[] = "lumaplot-bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// An empty folder named `name` in the temporary folder; whatever was there is removed.
inline std::string MakeFolder(const char* name) {
  const auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

}  // namespace lumaplot::bench
