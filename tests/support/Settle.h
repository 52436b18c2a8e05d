#pragma once
// Lets pending paints and updates run. Events handled in one round post
// others (a show posts its layout, an update its paint), hence a few rounds.
#include <QCoreApplication>

inline void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
