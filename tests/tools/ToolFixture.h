#pragma once
// A window stand-in for the tools: two buffers, a "screen" that receives what
// the tools show, a history, and a count of every show and message call.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExpectedShape.h"
#include "PixelWords.h"
#include "Unit2.h"

class TFakeToolHost : public TToolHost {
 public:
  TFakeToolHost(int width, int height, std::size_t ringBytes = TPictureHistory::WindowRingBytes,
                std::size_t maxSteps = TPictureHistory::WindowMaxSteps)
      : history(ringBytes, maxSteps) {
    for (TXBitmap* map : {&picture, &work}) {
      map->SetWidth(width);
      map->SetHeight(height);
    }
    screen.SetWidth(width);
    screen.SetHeight(height);
  }

  TXBitmap& PictureMap() override { return picture; }
  TXBitmap& WorkMap() override { return work; }
  void ShowPicture() override {
    ++showPictureCalls;
    work.CopyPixels(picture);
    screen.CopyPixels(work);
  }
  void ShowWork() override {
    ++showWorkCalls;
    screen.CopyPixels(work);
  }
  void RefreshWork() override {
    ++refreshWorkCalls;
    work.CopyPixels(picture);
  }
  void ShowWorkRect(const TRect& r) override {
    ++showWorkRectCalls;
    lastWorkRect = r;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, work.Height()); ++y)
      for (int x = std::max(r.Left, 0); x < std::min(r.Right, work.Width()); ++x) screen.ScanLine(y)[x] = work.ScanLine(y)[x];
  }
  void ShowMessage(const char* text) override {
    messages.emplace_back(text);
    if (onMessage) onMessage();
  }
  TPictureHistory& History() override { return history; }

  void ForgetCalls() {
    showPictureCalls = showWorkCalls = refreshWorkCalls = showWorkRectCalls = 0;
    lastWorkRect = {};
    messages.clear();
    onMessage = nullptr;
  }
  int ShowCalls() const { return showPictureCalls + showWorkCalls + showWorkRectCalls; }

  TXBitmap picture;
  TXBitmap work;
  TBitmap screen;
  TPictureHistory history;
  int showPictureCalls = 0;
  int showWorkCalls = 0;
  int refreshWorkCalls = 0;
  int showWorkRectCalls = 0;
  TRect lastWorkRect{};
  std::vector<std::string> messages;
  std::function<void()> onMessage;  // runs inside the "modal" message
};

inline void PaintBackground(TBitmap& map) { map.FillRect({0, 0, map.Width(), map.Height()}, BackgroundColour); }

inline std::uint32_t PixelAt(const TBitmap& map, int x, int y) { return map.ScanLine(y)[x]; }

// Binds a fake window with the background in both buffers, puts every
// program-wide value of the tools back to its start (the fake window's history
// emptied) with the pen colour Ink, and unbinds the window afterwards. The
// expected pictures start from the background.
class ToolTest : public ::testing::Test, protected TExpectedPictures {
 protected:
  explicit ToolTest(int width = 160, int height = 120, std::size_t ringBytes = TPictureHistory::WindowRingBytes,
                    std::size_t maxSteps = TPictureHistory::WindowMaxSteps)
      : host(width, height, ringBytes, maxSteps) {}

  void SetUp() override {
    host.ForgetCalls();
    PaintBackground(host.picture);
    host.work.CopyPixels(host.picture);
    host.screen.CopyPixels(host.picture);
    KeepStartPicture(host.picture);
    SetToolHost(&host);
    ResetTools();
    drawColor = Ink;
  }
  void TearDown() override { SetToolHost(nullptr); }

  static void Press(int x, int y) { HandleMouse(maPress, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }
  static void Move(int x, int y) { HandleMouse(maMove, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }
  static void Release(int x, int y) {
    HandleMouse(maRelease, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  }

  TFakeToolHost host;
};
