#pragma once
// What screen readers hear of the window, through the toolkit's accessibility
// interfaces: the window a frame named by its caption with only its shown
// controls in it; each graphic control with its parts as children that can be
// pressed; the link picture a link; the status line a status bar whose
// changes are announced. Qt's own widgets (the clear button) keep Qt's.
class QWidget;
class TGraphicControl;

// Puts the program's interfaces in place; every control's constructor calls
// it, and only the first call does anything. It must come after the
// application object's, so that the toolkit asks ours before its own.
void InstallAccessibleFactory();

// A part of the control changed its checked state, or the focus moved to
// another part: screen readers hear of it, if any listens.
void AnnounceChildChecked(TGraphicControl& control, int child);
void AnnounceChildFocus(TGraphicControl& control, int child);

// The label is the window's status line.
void MarkStatusLine(QWidget& label);
