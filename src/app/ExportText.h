#pragma once
class TMain;

// Writes the active child window to a text file chosen in the save dialog.
void ExportText(TMain& main);
