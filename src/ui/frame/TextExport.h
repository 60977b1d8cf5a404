#pragma once

namespace solbeck {
class MainWindow;

// Writes the active child window to a text file chosen in the save dialog.
void ExportText(MainWindow& main);

}  // namespace solbeck
