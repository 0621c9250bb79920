#pragma once
// The base of the tests that drive the main window: the Qt application, a temporary
// program folder, and the core and window a test opens there. The window is
// destroyed before the core, at the end of each test or when the test closes it.
#include <QApplication>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/AppCore.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "ui/main/LumaplotForm.h"

namespace lumaplot::test {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApplication(); }
  void TearDown() override { Close(); }

  // Makes the core and the window and shows it. `beforeShow` runs between the
  // window's creation and its first showing, where start-up creates the dialogs.
  TLumaplotForm& Open(TCoreSetup coreSetup, TMainFormSetup formSetup,
                      const std::function<void(TLumaplotForm&)>& beforeShow = {}) {
    MakeCore(std::move(coreSetup));
    return OpenWindow(std::move(formSetup), beforeShow);
  }
  // The two steps of Open, for a test that prepares the core before the window.
  TAppCore& MakeCore(TCoreSetup coreSetup) {
    Close();
    core = std::make_unique<TAppCore>(std::move(coreSetup));
    return *core;
  }
  TLumaplotForm& OpenWindow(TMainFormSetup formSetup,
                            const std::function<void(TLumaplotForm&)>& beforeShow = {}) {
    form = std::make_unique<TLumaplotForm>(*core, std::move(formSetup));
    if (beforeShow) beforeShow(*form);
    form->show();
    QApplication::processEvents();
    return *form;
  }

  // Destroys the window, then the core.
  void Close() {
    if (form) form->hide();
    form.reset();
    core.reset();
  }

  TempDir dir;
  std::unique_ptr<TAppCore> core;
  std::unique_ptr<TLumaplotForm> form;
};

}  // namespace lumaplot::test
