#pragma once
// The oracle of the seam sessions, where the tools, the history and the window
// meet: it keeps a whole copy of the picture after every step and a whole copy
// of what WorkMap should hold, and after every event of a session checks
// - only a release, a fill, the clear button or a full chain changes the
//   picture, and a change is one step; the history holds exactly the steps
//   there are to undo and to redo;
// - undo gives back exactly the picture before the step, redo the one after
//   it, word for word with levels; during a drag either only cancels it;
// - a drag is in progress exactly when one was started and not ended;
// - WorkMap is the picture outside a drag, and during one the picture with
//   the rubber band of the latest move drawn whole into it, or with every
//   segment of the stroke since it was last the picture: what a preview
//   rebuilt from the whole picture on every move gives;
// - the screen is WorkMap.
// A session (the tools on a stand-in window, or the real window) runs each
// event through its own entry points and then hands the oracle what it did
// and what it now shows. ShrunkSession makes a failing session short enough
// to keep as a table row.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ExpectedShape.h"
#include "PixelWords.h"
#include "Unit2.h"

// What an event of a session did, as far as the oracle needs to know.
enum class TSeamAction : std::uint8_t { Press, Move, Release, Undo, Redo, Esc, Clear, Repaint, Setting };

// What the session holds and shows after an event.
struct TSeamSeen {
  const TXBitmap& picture;
  const TXBitmap& work;
  const TPictureHistory& history;
  Words screen;              // the drawing area, rows from the top
  std::uint32_t screenBits;  // the bits of a pixel word that the screen holds
  std::vector<std::string> messages;  // the messages shown during the event
};

class TSeamOracle {
 public:
  // For a session that starts from `picture`, with the tools as ResetTools
  // leaves them.
  explicit TSeamOracle(const TBitmap& picture) : steps_{WordsOf(picture)} {
    CopyPicture(band_, picture);
    band_.FillShapes = false;
  }

  // After `action`; `point` is where a pointer event reached the tools. The
  // settings are read as the tools see them. The first fault seen, or "".
  std::string After(TSeamAction action, TPos point, const TSeamSeen& seen) {
    if (action == TSeamAction::Undo || action == TSeamAction::Redo) return UndoOrRedo(action, seen);
    const bool drawing = toolNr <= 3;
    bool mayChange = false;  // whether the event may commit a step
    bool shown = false;      // whether the event shows the whole picture
    switch (action) {
      case TSeamAction::Press:
        mayChange = shown = toolNr == 4;
        if (!drawing) break;
        dragging_ = true;
        SetOutlinePenOf(band_);
        start_ = point;
        if (toolNr == 3) end_ = point;
        break;
      case TSeamAction::Move:
        if (dragging_ && drawing) Preview(point);
        break;
      case TSeamAction::Release:
        mayChange = drawing && dragging_;
        if (drawing) dragging_ = false;
        break;
      case TSeamAction::Esc: dragging_ = false; break;
      case TSeamAction::Clear: mayChange = shown = true; break;
      case TSeamAction::Repaint: shown = true; break;
      default: break;
    }
    if (!seen.messages.empty()) {
      if (seen.messages.size() != 1 || seen.messages.front() != BufferFullText)
        return "a message other than one \"buffer full\"";
      dragging_ = false;  // the full chain's stroke is committed at once
      mayChange = true;
    }
    if (const ::testing::AssertionResult same = SamePixels(seen.picture, steps_[at_]); !same) {
      if (!mayChange) return std::string("the picture changed: ") + same.message();
      steps_.resize(at_ + 1);
      steps_.push_back(WordsOf(seen.picture));
      ++at_;
    }
    if (shown || !dragging_) TakePicture();
    return Invariants(seen);
  }

 private:
  // WorkMap's pen is the tools' outline pen as it was at the press.
  static void SetOutlinePenOf(TXBitmap& map) {
    map.SetPenColor(drawColor);
    map.SetPenLevel(0);
    map.SetPenWidth(penSize);
  }

  // A shape is drawn whole into the picture; a stroke adds its segment.
  void Preview(TPos point) {
    if (toolNr == 3) {
      band_.PenLine(end_.x, end_.y, point.x, point.y);  // a full chain shows the picture instead
    } else {
      TakePicture();
      DrawToolShape(band_, toolNr, start_, point);
    }
    end_ = point;
  }

  void TakePicture() {
    const Words& picture = steps_[at_];
    for (int y = 0; y < band_.Height(); ++y)
      std::copy_n(picture.begin() + static_cast<std::ptrdiff_t>(y) * band_.Width(), band_.Width(), band_.ScanLine(y));
  }

  std::string UndoOrRedo(TSeamAction action, const TSeamSeen& seen) {
    const bool undo = action == TSeamAction::Undo;
    if (dragging_) {
      dragging_ = false;  // only cancels the drag
    } else if (undo && at_ > 0) {
      --at_;
    } else if (!undo && at_ + 1 < steps_.size()) {
      ++at_;
    }
    if (const ::testing::AssertionResult same = SamePixels(seen.picture, steps_[at_]); !same)
      return std::string(undo ? "undo" : "redo") + " gave another picture: " + same.message();
    TakePicture();
    return Invariants(seen);
  }

  std::string Invariants(const TSeamSeen& seen) const {
    if (dragging_ != DragInProgress())
      return dragging_ ? "a drag was expected to be in progress" : "a drag is still in progress";
    if (seen.history.UndoSteps() != at_ || seen.history.RedoSteps() != steps_.size() - 1 - at_) {
      std::ostringstream s;
      s << "the history holds " << seen.history.UndoSteps() << " steps to undo and " << seen.history.RedoSteps()
        << " to redo, not " << at_ << " and " << steps_.size() - 1 - at_;
      return s.str();
    }
    if (const ::testing::AssertionResult same = SamePixels(seen.work, band_); !same)
      return std::string(dragging_ ? "WorkMap is not the picture with the latest preview: "
                                   : "outside a drag WorkMap is not the picture: ") +
             same.message();
    Words shown = WordsOf(seen.work);
    for (std::uint32_t& word : shown) word &= seen.screenBits;
    if (const ::testing::AssertionResult same = SamePixels(seen.screen, shown, seen.work.Width()); !same)
      return std::string("the screen is not WorkMap: ") + same.message();
    return "";
  }

  std::vector<Words> steps_;  // the picture after each step; [at_] is the one now
  std::size_t at_ = 0;
  bool dragging_ = false;  // pressed with a drawing tool and not yet ended
  TXBitmap band_;          // what WorkMap should hold
  TPos start_{0, 0};       // the press point of the drag
  TPos end_{0, 0};         // where the latest move of a drag, or a stroke's press, was
};

// Drops events from a failing session while it still fails (fails(events)
// says whether it does): first everything after the event at which the fault
// was seen, then runs of events, halving their length, then single events
// until none can go. fails may refuse a sequence its session cannot run.
template <class Event, class Fails>
std::vector<Event> ShrunkSession(std::vector<Event> events, std::size_t failedAt, Fails fails) {
  if (failedAt + 1 < events.size()) events.resize(failedAt + 1);
  const auto without = [&](std::size_t from, std::size_t count) {
    std::vector<Event> fewer = events;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(from),
                fewer.begin() + static_cast<std::ptrdiff_t>(from + count));
    return fewer;
  };
  for (std::size_t run = events.size() / 2; run > 1; run /= 2)
    for (std::size_t from = 0; from + run <= events.size();) {
      if (std::vector<Event> fewer = without(from, run); fails(fewer)) {
        events = std::move(fewer);
      } else {
        from += run;
      }
    }
  for (bool smaller = true; smaller;) {
    smaller = false;
    for (std::size_t i = 0; i < events.size();) {
      if (std::vector<Event> fewer = without(i, 1); fails(fewer)) {
        events = std::move(fewer);
        smaller = true;
      } else {
        ++i;
      }
    }
  }
  return events;
}
