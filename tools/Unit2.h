#pragma once
// Unit2: the drawing tools. Pointer events on the drawing area become drawing in
// the window's two buffers. Plain routines over program-wide values, as the
// window's handlers and the palettes see them; the window itself is reached only
// through TToolHost, so tests drive the tools with no toolkit.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "PictureHistory.h"
#include "Unit3.h"

// What the tools need of the main window.
class TToolHost {
 public:
  virtual ~TToolHost() = default;
  virtual TXBitmap& PictureMap() = 0;
  virtual TXBitmap& WorkMap() = 0;
  // PictureMap into WorkMap, then WorkMap onto the drawing area.
  virtual void ShowPicture() = 0;
  // WorkMap onto the drawing area.
  virtual void ShowWork() = 0;
  // PictureMap into WorkMap; nothing shown.
  virtual void RefreshWork() = 0;
  // One rectangle of WorkMap to the same place on the drawing area (cut to it).
  virtual void ShowWorkRect(const TRect& r) = 0;
  // Modal message with a single OK button.
  virtual void ShowMessage(const char* text) = 0;
  // The picture's undo history, reserved with the window.
  virtual TPictureHistory& History() = 0;
};

// The window binds itself here before the first pointer event (and unbinds with
// nullptr before it goes); the tools only observe it.
void SetToolHost(TToolHost* host);
// The bound window; only called by the tools while one is bound.
TToolHost& ToolHost();

struct TPoint16 {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const TPoint16&, const TPoint16&) = default;
};

// Program-wide drawing settings: written by the palettes, read by the tools.
// Tools: 0 lines, 1 ellipses, 2 rounded rectangles, 3 freehand, 4 fill, NoTool.
extern std::uint8_t toolNr;
extern std::uint8_t penSize;
extern std::uint8_t patternNr;
extern TColor drawColor;

// The tool number with which pointer events draw nothing; any above it does the same.
inline constexpr std::uint8_t NoTool = 5;

// The pointer actions HandleMouse takes, as mouseAction holds them.
enum TMouseAction : std::uint8_t { maPress = 0, maMove = 1, maRelease = 2 };
// The drag states dragState holds, shared by the shape and freehand tools.
enum TDragState : std::uint8_t { dsIdle = 0, dsPressed = 1, dsDragging = 2, dsChainFull = 3 };

// Pointer state.
extern std::uint8_t mouseAction;  // a TMouseAction
extern TPoint16 mousePos;
extern std::uint8_t dragState;  // a TDragState
extern TPoint16 startPos;
extern TPoint16 endPos;
// The box of what the tools drew into WorkMap since it last equalled the
// picture. Between events, outside it WorkMap is the picture and the screen
// shows WorkMap; inside it WorkMap, or the screen until the next show, may
// still hold a rubber band or a stroke's segments. Empty when nothing was
// drawn.
extern TRect workDrawn;

// WorkMap takes the picture back inside workDrawn, so it is the picture
// everywhere; workDrawn stays, since the screen may still show what was
// there. Nothing is shown.
void RestoreWork();
// The drawing area shows the picture, all of it, and nothing the tools drew
// is left anywhere (workDrawn becomes empty).
void ShowWholePicture();

// Whether a drag is in progress: pressed, or dragging. A drag whose chain
// filled up is over as far as drawing goes (its stroke is committed, the rest
// of its events draw nothing), so it is not one.
inline bool DragInProgress() { return dragState == dsPressed || dragState == dsDragging; }

// The freehand chain: 4-bit codes (direction in bits 0-2, repeat in bit 3),
// four to a word, the first in the lowest bits; at most 7999 codes.
extern std::uint16_t chainCount;
extern std::uint16_t chainCodes[2000];
extern TPoint16 chainStart;
extern std::uint8_t lastCode;
extern bool mergeAllowed;
extern TPoint16 newPos;
extern const std::uint8_t DirectionTable[16];

// The message shown once when a freehand stroke fills the chain.
inline constexpr const char* BufferFullText = "buffer full";
// Codes the chain holds at most; the store has room for one more.
inline constexpr std::uint16_t ChainLimit = 7999;

// Puts every program-wide value of the tools back to its start value: the
// settings, the pointer state, the freehand chain, and the bound window's
// history, which is emptied. The binding itself stays.
void ResetTools();

// Stores action (a TMouseAction) and the point, then calls the handler of
// toolNr; NoTool and above call nothing. Events before a host is bound only
// update the pointer state.
void HandleMouse(std::uint8_t action, std::int16_t x, std::int16_t y);

// Tools 0, 1, 2: rubber band in WorkMap from startPos to the latest move; each
// move takes the last one away and shows what changed (the last band's box and
// the new one's); the release commits the shape to the last move's point
// with the settings of the release to PictureMap and shows what changed on
// screen (workDrawn and the shape), or, with no move since the press, shows
// the picture.
void ShapeTool();
// Tool 4: on a press only, FloodFill of PictureMap at mousePos with drawColor,
// level 2 and patternNr, then shows what changed on screen (what the fill
// wrote, and workDrawn).
void FillTool();

// Tool 3: draws the stroke into WorkMap segment by segment (showing only each
// segment's ChangedRect) while recording it as direction codes; the release
// replays the codes into PictureMap as pen dots (with no move since the press it
// only shows the picture). A full chain commits the stroke at once, stops it
// (dsChainFull) and shows BufferFullText once.
void FreehandTool();
// Records the one-pixel steps from endPos to newPos (positions rounded as
// floor(p + 0.5)); false when the chain became full on the way.
bool RecordMove();
// Appends direction code (0..7), doubling an equal last code or merging an axis
// step into a diagonal; false, changing nothing, when the chain is full.
bool AppendCode(std::uint8_t code);
// PictureMap gets one pen dot at chainStart and one per recorded step; its
// ChangedRect is then the last dot's, as after any PenDot.
void ReplayChain();
// The box of every dot ReplayChain draws, widened by the margin of PictureMap's
// pen and cut to its ClipRect: what a replay may have changed.
TRect StrokeRect();
// +1 for value >= 0, else -1.
int Sign(float value);

// The pen of every outline, in WorkMap and in PictureMap: drawColor at
// level 0, penSize wide.
void SetOutlinePen(TXBitmap& map);

// A change of the picture: a callable that draws into the PictureMap it is
// handed and returns a rectangle holding every pixel it may have touched.
// It only refers to the callable, which lives for the call it is passed to.
class TPictureChange {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TPictureChange> &&
             std::is_invocable_r_v<TRect, F&, TXBitmap&>)
  TPictureChange(F&& change)  // implicit, so that a lambda can be passed as it is
      : change_(const_cast<void*>(static_cast<const void*>(std::addressof(change)))),
        call_([](void* c, TXBitmap& picture) -> TRect {
          return (*static_cast<std::remove_reference_t<F>*>(c))(picture);
        }) {}
  TRect operator()(TXBitmap& picture) const { return call_(change_, picture); }

 private:
  void* change_;
  TRect (*call_)(void*, TXBitmap&);
};

// Every change of PictureMap is made through here, as one step of the
// history. First WorkMap takes the picture back where the tools drew
// (RestoreWork), so that it is the picture as it was; then change runs;
// then the pixels inside its bound in which PictureMap now differs from
// WorkMap become one step, and WorkMap takes them, so it equals PictureMap
// again. Shows nothing; returns the bound.
TRect ChangePicture(TPictureChange change);

// Undo takes back the latest step, Redo does the latest undone one again;
// either then shows the picture. During a drag (DragInProgress) either only
// cancels the drag.
void UndoStep();
void RedoStep();
// Ends a drag in progress without committing anything: the drawing area shows
// the picture, and the rest of the drag (its moves and its release) draws
// nothing. The state a full chain leaves ends too, which changes nothing
// (its stroke is committed and shown). Otherwise it does nothing.
void CancelDrag();
