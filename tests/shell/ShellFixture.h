// A headless main program for one test: a screen of a chosen size, a temporary current
// folder (for the settings file and the about picture), the build's palette files, the
// tables, and messages collected instead of shown. MakeWindow builds and shows the main
// window as the application would.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/FixedMath.h"
#include "palette/PalettePaths.h"
#include "palette/PaletteState.h"
#include "palette/Pens.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Host.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "settings/MainSettingsStore.h"
#include "shell/ProgramCursors.h"
#include "shell/RingsWindow.h"
#include "shell/UserMessages.h"
#include "tests/support/TempFolder.h"

// The palette files the build copies beside the programs.
inline std::string BuildPaletteFolder() { return std::string(QUORBS_BINARY_DIR) + "/bin/PALETTE/"; }

class ShellTest : public ::testing::Test {
 protected:
  // Starts the window system on a headless screen and moves into the temporary folder.
  void StartHost(int width = 640, int height = 480) {
    auto host = std::make_unique<HeadlessBackend>(width, height);
    host_ = host.get();
    UseBackend(std::move(host));
    SetHostMode(HostMode::FullScreen);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    SetMessageSink([this](const TFileMessage& m) { messages_.push_back(m); });
    RegisterProgramCursors();
  }

  void SetUp() override { StartHost(); }

  void TearDown() override {
    window_.reset();
    CloseSettingsFile();
    DeletePalette();
    FreeTables();
    PaletteList.FreeAll();
    RunSettingsDialog = nullptr;
    SetMessageSink(nullptr);
    ShutdownWindowSystem();
    std::filesystem::current_path(previous_);
  }

  // Tables and palette list as the application's InitMainWindow makes them, then the
  // window, made and shown maximised.
  TRingsWindow& MakeWindow() {
    BuildTables();
    PalettePath = BuildPaletteFolder();
    PaletteList.FreeAll();
    EXPECT_TRUE(BuildPaletteList(PaletteList));
    window_ = std::make_unique<TRingsWindow>(nullptr, "ignored");
    EXPECT_TRUE(window_->Create());
    ShowWindow(window_->HWindow, window_->ShowCommand);
    return *window_;
  }

  // Replaces the palette the window chose at random with a known one (and its pens).
  void UsePalette(const std::string& name) {
    TEngineState& engine = window_->Engine;
    TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, engine.NumColours, name);
    ASSERT_FALSE(loaded.Fatal) << name;
    ASSERT_TRUE(CreatePens(engine.PenTable, PaletteHandle, SolidPens));
  }

  // Takes every waiting message; true when one of them was the quit message.
  bool PumpSawQuit() {
    MSG m;
    bool quit = false;
    for (int guard = 0; guard < 10000 && PeekMessage(&m, HWND(), 0, 0, PM_REMOVE); ++guard) {
      if (m.message == WM_QUIT) {
        quit = true;
        continue;
      }
      DispatchMessage(&m);
    }
    return quit;
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const TFileMessage& m : messages_) texts.push_back(m.Text);
    return texts;
  }

  TempFolder folder_;
  std::filesystem::path previous_;
  HeadlessBackend* host_ = nullptr;
  std::unique_ptr<TRingsWindow> window_;
  std::vector<TFileMessage> messages_;
};
