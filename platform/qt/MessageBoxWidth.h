#pragma once
// How wide a message box must be for its title to show whole in the title bar
// the window manager draws round it.
#include <QFont>
#include <QString>

// The title in a bold form of titleFont (title bars often bolden it), plus
// room for the bar's icon and buttons, reckoned as eight heights of the font:
// each is about a bar's height wide, and a bar is about one and a half lines.
int MessageBoxTitleRoom(const QString& title, const QFont& titleFont);
