#pragma once
// Unit1: the main window TForm1. It owns the three raster buffers, paints the
// starting picture, puts buffers on the drawing area for the tools, and turns
// the palettes' events into the program-wide drawing settings.
#include <cstdint>
#include <memory>

#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPaintBox.h"
#include "TSpeedButton.h"
#include "Unit2.h"
#include "Unit3.h"
#include "zor7components.h"

class TForm1 : public TForm, public TToolHost {
 public:
  // When the window goes on screen: when the caller shows it, or centred as
  // soon as it has its caption and size, while the rest is built (the window
  // manager maps it meanwhile, and the first paint waits for the event loop).
  enum class TShowing { ByCaller, OnceSized };

  // Builds every control from the fixed layout, then runs FormCreate.
  explicit TForm1(TShowing showing = TShowing::ByCaller);
  // Runs FormDestroy.
  ~TForm1() override;
  // Makes the storage of the picture and the work buffer ahead, which the
  // next window's FormCreate then takes: needs no toolkit, so it can run
  // while the toolkit starts.
  static void PrepareBuffers();

  // TToolHost
  TXBitmap& PictureMap() override { return *pictureMap_; }
  TXBitmap& WorkMap() override { return *workMap_; }
  void ShowPicture() override;
  void ShowWork() override;
  void RefreshWork() override;
  void ShowWorkRect(const TRect& r) override;
  void ShowMessage(const char* text) override;
  TPictureHistory& History() override { return history_; }

  TXBitmap& PreviewMap() { return *previewMap_; }

  // The controls, in the order the layout creates them: the palettes first.
  Tzor7ColorPicker colorpicker{this};
  TZorArrayBtn widthBtn{this};
  TZorArrayBtn fillselector{this};
  TZorArrayBtn menuBtn{this};
  TSpeedButton clearBtn{this};
  TLabel Label1{this};
  TLabel Label2{this};
  TLabel Label4{this};
  TPaintBox PaintBox1{this};
  TLabel msgtext{this};
  TLabel Label5{this};
  TLabel Label6{this};
  TImage Image1{this};
  TImage Image2{this};
  TPaintBox PaintBox2{this};
  TImage Image3{this};

  // Event handlers.
  void FormCreate();
  void FormDestroy();
  void FormPaint();
  void PaintBox1Paint();
  void PaintBox2Paint();
  void PaintBox1MouseDown(TMouseButton button, TShiftState shift, int X, int Y);
  void PaintBox1MouseMove(TShiftState shift, int X, int Y);
  void PaintBox1MouseUp(TMouseButton button, TShiftState shift, int X, int Y);
  // The release of the drag's button may never come: the drag ends as Esc ends it.
  void PaintBox1MouseLost();
  void clearBtnClick();
  void Image3Click();
  void menuBtnBtnPaint(TZorArrayBtn* sender, std::uint8_t BtnNr, TBtnStatus status);
  void menuBtnBtnChange(TZorArrayBtn* sender, std::uint8_t BtnNr, TBtnStatus status, TMouseButton button);
  void widthBtnBtnPaint(TZorArrayBtn* sender, std::uint8_t BtnNr, TBtnStatus status);
  void widthBtnBtnChange(TZorArrayBtn* sender, std::uint8_t BtnNr, TBtnStatus status, TMouseButton button);
  void fillselectorBtnPaint(TZorArrayBtn* sender, std::uint8_t BtnNr, TBtnStatus status);
  void fillselectorBtnChange(TZorArrayBtn* sender, std::uint8_t BtnNr, TBtnStatus status, TMouseButton button);
  void colorpickerSelect(Tzor7ColorPicker* sender, TColor color);
  // The keys: tools, pen widths, undo and redo, Esc, copy.
  void FormKeyDown(TKeyCode key, TShiftState shift);
  // The picture, as the drawing area shows it outside a drag, onto the clipboard.
  void CopyPicture();

  void DrawBackground();
  // A sunken two-pixel frame on the window's surface just outside box.
  void DrawFrame(const TPaintBox& box);

 private:
  // The drawing area's size, and so the picture's and the work buffer's.
  static constexpr std::int32_t DrawingWidth = 801;
  static constexpr std::int32_t DrawingHeight = 601;

  void LoadLayout(TShowing showing);
  void LoadPalettes();
  // What screen readers call the palettes and their buttons.
  void NamePalettes();

  std::unique_ptr<TXBitmap> pictureMap_;
  std::unique_ptr<TXBitmap> workMap_;
  std::unique_ptr<TXBitmap> previewMap_;
  // Its memory is taken here, with the window, once.
  TPictureHistory history_;
};
