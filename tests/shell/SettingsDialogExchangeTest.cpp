// A left click on the main window with the real settings dialog, driven through its
// controls: what OK applies to the running animation and what Cancel leaves alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "objects/TApplication.h"
#include "palette/PaletteCycle.h"
#include "platform/gdi/GdiState.h"
#include "platform/win/WindowClass.h"
#include "settings/SettingsControls.h"
#include "settings/SettingsDialog.h"
#include "settings/MainSettingsFile.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/DialogScript.h"

namespace {

// Plays scripted control clicks into the real settings dialog and checks the window afterwards.
// SetUp installs a DialogScript as the backend and points RunSettingsDialog at ExecSettingsDialog.
// Each test calls Start for a known palette and line style, queues its steps with Then, and sends
// the left click last, because Click returns after the dialog has closed. TearDown then checks
// that the script was used up.
class DialogExchangeTest : public ShellTest {
 protected:
  void SetUp() override {
    savedRuntime_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
    // StartHost is not used here, because it would install a plain HeadlessBackend; its remaining
    // steps are repeated around the DialogScript. UseBackend takes ownership, so script_ and host_
    // just observe the same object.
    auto host = std::make_unique<DialogScript>(1280, 800);
    script_ = host.get();
    host_ = script_;
    UseBackend(std::move(host));
    SetHostMode(HostMode::FullScreen);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    SetMessageSink([this](const TFileMessage& m) { messages_.push_back(m); });
    RegisterProgramCursors();
    app_ = std::make_unique<TApplication>("exchange test");
    RunSettingsDialog = ExecSettingsDialog;
  }
  void TearDown() override {
    // Must come before ShellTest::TearDown, which shuts the window system down while script_ is a
    // bare pointer into the backend.
    EXPECT_TRUE(script_->Done()) << "the dialog closed before the script ended";
    ShellTest::TearDown();
    // The application object goes after the main window, which ShellTest::TearDown has just
    // destroyed.
    app_.reset();
    if (savedRuntime_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
  }

  TRingsWindow& Start() {
    TRingsWindow& w = MakeWindow();
    UsePalette("rainbow.pal");
    // UsePalette loads colours and pens but leaves the settings record alone, so name and
    // selection are set here to agree with the palette in force.
    std::snprintf(w.Settings.PaletteName, sizeof w.Settings.PaletteName, "rainbow.pal");
    w.Settings.PaletteChoice.Selection = static_cast<std::int16_t>(FindName(PaletteList, "rainbow.pal"));
    w.Settings.SolidLines = 1;
    w.Settings.DottedLines = w.Settings.JustVertices = 0;
    w.Settings.HideCursor = 0;
    PumpSawQuit();
    return w;
  }
  void Click(TRingsWindow& w) { SendMessage(w.HWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10)); }
  std::vector<PALETTEENTRY> Entries() const {
    std::vector<PALETTEENTRY> e(256);
    GetPaletteEntries(PaletteHandle, 0, 256, e.data());
    return e;
  }

  DialogScript* script_ = nullptr;
  TempFolder runtime_;
  std::string savedRuntime_;
  std::unique_ptr<TApplication> app_;
};

TEST_F(DialogExchangeTest, OkAppliesWhatTheControlsShow) {
  TRingsWindow& w = Start();
  w.Running = false;
  // The steps are just stored at this point; they run while Click has the dialog open.
  script_->Then([&] { script_->Click(IdDottedLines); }).Then([&] { script_->Click(IdHideCursor); }).Then([&] {
    script_->Click(IDOK);
  });
  Click(w);
  EXPECT_TRUE(w.Running) << "OK resumes a paused animation";
  EXPECT_EQ(w.Settings.DottedLines, 1);
  EXPECT_EQ(w.Settings.HideCursor, 1);
  // Compares addresses: a separate record with equal contents would fail.
  EXPECT_EQ(&w.Settings, &w.Engine.LiveSettings);  // the window's record is the one in force
  for (HPEN pen : window_->Engine.PenTable) {
    const Pen* p = Gdi().Pens.Get(pen);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Style, PS_DOT);
  }
  EXPECT_EQ(HCURSOR(GetClassWord(w.HWindow, GCW_HCURSOR)), CursorFor(true));
}

TEST_F(DialogExchangeTest, OkWithTheSamePaletteKeepsItsRotation) {
  TRingsWindow& w = Start();
  // Turning the palette by 17 makes a reload in file order show up as different entries.
  RotatePalette(17);
  const std::vector<PALETTEENTRY> rotated = Entries();
  const HPALETTE handle = PaletteHandle;
  script_->Then([&] { script_->Click(IDOK); });
  Click(w);
  EXPECT_EQ(PaletteHandle, handle);
  EXPECT_EQ(Entries(), rotated);
}

TEST_F(DialogExchangeTest, APaletteClickedInTheListIsLoaded) {
  TRingsWindow& w = Start();
  const int greys = FindName(PaletteList, "greys.pal");
  ASSERT_GE(greys, 0);
  // Scrolls greys.pal to the top of the list first, so that its row is visible when the next step
  // clicks it.
  script_->Then([&] { SendMessage(DialogScript::Item(IdPaletteList), LB_SETTOPINDEX, static_cast<WPARAM>(greys), 0); })
      .Then([&] { script_->ClickItem(IdPaletteList, greys); })
      .Then([&] { script_->Click(IDOK); });
  Click(w);
  EXPECT_STREQ(w.Settings.PaletteName, "greys.pal");
  EXPECT_EQ(w.Settings.PaletteChoice.Selection, greys);
  EXPECT_EQ(window_->Engine.NumColours, 64);
}

TEST_F(DialogExchangeTest, CancelLeavesTheAnimationAlone) {
  TRingsWindow& w = Start();
  w.Running = false;
  const TSettings before = w.Settings;
  // Keeping the pointer shows whether the ring set was rebuilt, even if the new one were equal.
  TRingSet* rings = w.RingSet.get();
  script_->Then([&] { script_->Click(IdDottedLines); }).Then([&] { script_->Click(IdZeroSides); }).Then([&] {
    script_->Click(IDCANCEL);
  });
  Click(w);
  EXPECT_EQ(0, std::memcmp(&before, &w.Settings, sizeof before));
  EXPECT_EQ(w.RingSet.get(), rings);
  EXPECT_FALSE(w.Running);
  RECT update;
  // Start has already dispatched the waiting messages, so an update region found here comes from
  // the click.
  EXPECT_TRUE(GetUpdateRect(w.HWindow, &update, false)) << "the window is repainted whatever the result";
}

}  // namespace
