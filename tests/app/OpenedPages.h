#pragma once
// Stands in for the desktop's "open" action while it lives: the addresses the
// window asks to open are kept in `opened`, and nothing is opened (each open
// reported as done).
#include <string>
#include <vector>

#include "TShell.h"

class OpenedPages {
 public:
  OpenedPages() : previous_(SetShellOpenHandler([this](const std::string& a) {
          opened.push_back(a);
          return true;
        })) {}
  ~OpenedPages() { SetShellOpenHandler(previous_); }
  OpenedPages(const OpenedPages&) = delete;
  OpenedPages& operator=(const OpenedPages&) = delete;

  std::vector<std::string> opened;

 private:
  TShellOpenHandler previous_;
};
